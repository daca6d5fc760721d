#pragma once

#include <cstdint>
#include <string_view>

namespace tessarin {

// The user key of the system and its one value.
inline constexpr std::string_view kUserKey = "Software\\Vorlo";
inline constexpr std::u16string_view kLanguageIdValue = u"dwLanguageId";

// The stored DWORD; when the value is missing or not a DWORD, the default is stored as a DWORD
// under that name and returned.
std::uint32_t ReadDwordOrDefault(std::string_view key, std::u16string_view name,
                                 std::uint32_t defaultValue);
// Stores the number as a DWORD; false when it could not be written.
bool WriteDword(std::string_view key, std::u16string_view name, std::uint32_t value);

}  // namespace tessarin
