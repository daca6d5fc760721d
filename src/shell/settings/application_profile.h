#pragma once

#include <string>
#include <string_view>

namespace tessarin {

// The application profile: string values in sections under
// "Software\Tessarin_Brenlo\Marvik Driver\" of the user store.
inline constexpr std::string_view kProfilesSection = "PROFILES";

// The store key of a section of the application profile.
std::string ApplicationProfileKey(std::string_view section);

// The stored string; the default when the value is missing or is not a string.
std::u16string ReadProfileString(std::string_view section, std::u16string_view name,
                                 std::u16string_view defaultValue);
// False when it could not be written.
bool WriteProfileString(std::string_view section, std::u16string_view name,
                        std::u16string_view value);

}  // namespace tessarin
