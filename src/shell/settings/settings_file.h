#pragma once

#include <string_view>

namespace tessarin {

// The lighting view switch of the settings file "wskb.ini".
inline constexpr std::string_view kKeyColorSection = "KEYCOLOR";
inline constexpr std::string_view kLightingViewKey = "DengCheck";

// The value read from the settings file and converted to a number as C's atoi does (leading
// whitespace, a sign, digits; anything else stops it). A missing file or key reads as 0.
int ReadSettingsNumber(std::string_view section, std::string_view key);
// Only the number 1 means on.
bool ReadSettingsSwitch(std::string_view section, std::string_view key);

// Writes the number in decimal, creating the data folder and the file when missing. False when
// it could not be written.
bool WriteSettingsNumber(std::string_view section, std::string_view key, int number);

}  // namespace tessarin
