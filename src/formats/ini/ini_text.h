#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tessarin {

// INI text as the profile-string calls of Windows read and write it. Section and key names
// match without regard to ASCII case and to whitespace around them; the first matching section
// and, in it, the first matching key count. A line is a section header when it starts with
// '[' (the name runs to the last ']'), a key line when it holds '='; other lines are kept but
// carry nothing. A leading UTF-8 byte order mark is skipped; lines end with LF, CRLF or CR.

// The value of the key: the text after the first '=' with whitespace trimmed and one pair of
// enclosing matching quotes (" or ') removed. Nothing when the section or the key is missing.
std::optional<std::string_view> FindIniValue(std::string_view content, std::string_view section,
                                             std::string_view key);

// A section header (its name) or a key line (its key and its value as FindIniValue gives it).
struct IniLine {
    bool isSection = false;
    std::string_view name;
    std::string_view value;
};

// Calls `visit` for every section header and key line of the content, in order.
void ForEachIniLine(std::string_view content, const std::function<void(const IniLine&)>& visit);

// The name as names are matched: whitespace around it trimmed, ASCII letters in lower case.
std::string IniNameKey(std::string_view name);

// The content with the key set to the value: the key's line is replaced, else a line is added
// at the end of the section, else the section is added at the end. Every other line stays
// byte for byte. Nothing when the names or the value cannot be stored: a line break anywhere,
// '=' or a leading '[' in the key, ']' in the section, or an empty key.
std::optional<std::string> WithIniValue(std::string_view content, std::string_view section,
                                        std::string_view key, std::string_view value);

}  // namespace tessarin
