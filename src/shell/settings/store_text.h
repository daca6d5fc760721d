#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tessarin {

// A stored value keeps its type: a DWORD or a string.
using StoreValue = std::variant<std::uint32_t, std::u16string>;

struct StoreEntry {
    std::string key;  // e.g. "Software\\Vorlo"
    std::u16string name;
    StoreValue value;
};

// The text of the user store file (UTF-8, one value a line):
//
//   # comment
//   [Software\Vorlo]
//   dwLanguageId=dword:00000804
//   Flip=sz:1
//
// In keys, names and strings the bytes '%', '=', '[', ']', '#', control characters and a
// space at either end are written as %XX. Lines that cannot be read are skipped; of two
// entries with the same key and name the first counts.
std::vector<StoreEntry> ParseStoreText(std::string_view text);
std::string FormatStoreText(const std::vector<StoreEntry>& entries);

// Keys and names match without regard to ASCII case, as registry names do.
bool SameStoreKey(std::string_view a, std::string_view b);
bool SameStoreName(std::u16string_view a, std::u16string_view b);

}  // namespace tessarin
