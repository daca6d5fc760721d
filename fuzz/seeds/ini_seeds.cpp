// Seeds for ini_fuzzer: the project's language files and files made by the project's writer.
#include <fstream>
#include <iterator>
#include <string>

#include "formats/ini/ini_text.h"
#include "seed_registry.h"
#include "shell/app_paths.h"

namespace tessarin::fuzz {
namespace {

void WriteText(const std::filesystem::path& folder, const std::string& name,
               const std::string& text) {
    WriteSeed(folder, name, text.data(), text.size());
}

// The language files lie beside the programs in the build tree, and in the sources.
std::string LanguageFile(const char* name) {
    for (const std::filesystem::path& folder :
         {GetAppPaths().programFolder,
          std::filesystem::path(__FILE__).parent_path() / "../../assets/lang"}) {
        std::ifstream in(folder / name, std::ios::binary);
        std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (!text.empty()) {
            return text;
        }
    }
    return {};
}

const RegisterSeeds kIniSeeds("ini_fuzzer", [](const std::filesystem::path& folder) {
    for (const char* language : {"Lang0409.ini", "Lang0804.ini", "Lang0404.ini"}) {
        if (std::string text = LanguageFile(language); !text.empty()) {
            WriteText(folder, language, text);
        }
    }
    std::string settings;
    for (const char* value : {"0", "1"}) {
        settings = WithIniValue(settings, "KEYCOLOR", "DengCheck", value).value_or(settings);
    }
    settings = WithIniValue(settings, "OTHER", "Name", " \"quoted\" ").value_or(settings);
    WriteText(folder, "wskb.ini", settings);
    WriteText(
        folder, "crlf_bom.ini",
        "\xEF\xBB\xBF[TEXT]\r\nMAIN_CAPTION = \xE4\xB8\xAD\r\n[LIGHT]\rUsb=\r\n[MODE]\n1='x'\n");
});

}  // namespace
}  // namespace tessarin::fuzz
