// Seeds for settings_file_fuzzer: settings files made by the INI writer, as the program writes
// its settings.
#include <string>

#include "formats/ini/ini_text.h"
#include "seed_registry.h"
#include "shell/settings/settings_file.h"

namespace tessarin::fuzz {
namespace {

struct Setting {
    std::string_view section;
    std::string_view key;
    std::string value;
};

std::string WithSettings(std::string text, std::initializer_list<Setting> settings) {
    for (const Setting& setting : settings) {
        text = WithIniValue(text, setting.section, setting.key, setting.value).value_or(text);
    }
    return text;
}

void WriteText(const std::filesystem::path& folder, const std::string& name,
               const std::string& text) {
    WriteSeed(folder, name, text.data(), text.size());
}

const RegisterSeeds kSeeds("settings_file_fuzzer", [](const std::filesystem::path& folder) {
    WriteText(folder, "wskb.ini",
              WithSettings({}, {{kKeyColorSection, kLightingViewKey, "1"},
                                {"LIGHT", "Usb", "0"},
                                {kKeyColorSection, kLightingViewKey, "0"},
                                {"TEXT", "MAIN_CAPTION", "\"Tessarin\""}}));
    WriteText(folder, "bom_crlf.ini",
              WithSettings("\xEF\xBB\xBF[keycolor]\r\nOther = -12 \r\n",
                           {{kKeyColorSection, kLightingViewKey, " +2147483648"}}));
    // A value longer than a read returns, cut in the middle of a surrogate pair.
    WriteText(folder, "long_value.ini",
              WithSettings({}, {{kKeyColorSection, kLightingViewKey,
                                 "7" + std::string(257, '0') + "\xF0\x9F\x98\x80"}}));
});

}  // namespace
}  // namespace tessarin::fuzz
