/*
 * Reads and writes whole numbers in the ini settings file, asking for its path anew at each call,
 * so a later SetAppPaths takes effect.
 */
#include "shell/settings/settings_file.h"

#include <string>
#include <system_error>

#include "common/text.h"
#include "formats/ini/ini_file.h"
#include "shell/app_paths.h"

namespace tessarin {
int ReadSettingsNumber(std::string_view section, std::string_view key) {
    return LeadingDecimal(ReadIniString(SettingsFilePath(), section, key, u"0"));
}

bool ReadSettingsSwitch(std::string_view section, std::string_view key) {
    return ReadSettingsNumber(section, key) == 1;
}

bool WriteSettingsNumber(std::string_view section, std::string_view key, int number) {
    const std::filesystem::path file = SettingsFilePath();
    std::error_code error;
    // The error is not looked at; the result of the function comes from the ini write alone.
    std::filesystem::create_directories(file.parent_path(), error);
    std::string digits = std::to_string(number);
    // Decimal digits and the minus sign are ASCII, so each char widens to exactly one UTF-16 unit.
    return WriteIniString(file, section, key, std::u16string(digits.begin(), digits.end()));
}

}  // namespace tessarin
