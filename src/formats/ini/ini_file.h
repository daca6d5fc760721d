#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tessarin {

// The longest value a read returns, in UTF-16 units (a 260-unit buffer with its terminator).
inline constexpr std::size_t kIniValueMaxLength = 259;

// Reads the file as it is now (files are UTF-8; a file is parsed once and served from the parsed
// form while it stays unchanged, see ini_cache.h). A missing file, section or key gives
// the default; a key with an empty value gives the empty text. The result is cut to
// kIniValueMaxLength units, never in the middle of a surrogate pair.
std::u16string ReadIniString(const std::filesystem::path& file, std::string_view section,
                             std::string_view key, std::u16string_view defaultValue);

// The key's value as the file holds it (UTF-8, uncut); nothing when the file, the section or the
// key is missing.
std::optional<std::string> ReadIniValue(const std::filesystem::path& file, std::string_view section,
                                        std::string_view key);

// Sets the key in the file, creating the file when it is missing and keeping every other line.
// The file is replaced atomically. False when the file cannot be read or written, or when the
// names or the value cannot be stored in an INI line (a line break, '=' in the key...).
bool WriteIniString(const std::filesystem::path& file, std::string_view section,
                    std::string_view key, std::u16string_view value);

}  // namespace tessarin
