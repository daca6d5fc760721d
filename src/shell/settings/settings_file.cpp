#include "shell/settings/settings_file.h"

#include <algorithm>
#include <limits>
#include <string>
#include <system_error>

#include "formats/ini/ini_file.h"
#include "shell/app_paths.h"

namespace tessarin {
namespace {

int LeadingNumber(std::u16string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == u' ' || (text[i] >= u'\t' && text[i] <= u'\r'))) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    long long value = 0;
    constexpr long long kLimit = static_cast<long long>(std::numeric_limits<int>::max()) + 1;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        value = std::min(value * 10 + (text[i] - u'0'), kLimit);
    }
    value = negative ? -value : std::min(value, kLimit - 1);
    return static_cast<int>(value);
}

}  // namespace

int ReadSettingsNumber(std::string_view section, std::string_view key) {
    return LeadingNumber(ReadIniString(SettingsFilePath(), section, key, u"0"));
}

bool ReadSettingsSwitch(std::string_view section, std::string_view key) {
    return ReadSettingsNumber(section, key) == 1;
}

bool WriteSettingsNumber(std::string_view section, std::string_view key, int number) {
    const std::filesystem::path file = SettingsFilePath();
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    std::string digits = std::to_string(number);
    return WriteIniString(file, section, key, std::u16string(digits.begin(), digits.end()));
}

}  // namespace tessarin
