#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "device/download/key_table_bytes.h"
#include "model/profile/profile_image.h"

namespace tessarin::cli {

// What a download of a file writes, or what the keyboard holds in the same places.
struct KeyboardImage {
    std::vector<int> profiles;  // the profiles whose key tables are held, ascending
    std::array<KeyTableBytes, kProfileCount> keyTables{};
    // The macro area's bytes the download writes; nothing when the file's macros do not fit.
    std::optional<std::vector<std::uint8_t>> macroArea;
};

// Each difference between `file` (what downloading the file writes) and `keyboard` (what the
// keyboard holds in the same places), as one line of words in the current language: the key
// tables position by position against `defaults`, then the macros by the file's names.
std::vector<std::u16string> DescribeDifferences(const KeyboardImage& file,
                                                const KeyboardImage& keyboard,
                                                const DeviceKeyTable& defaults);

}  // namespace tessarin::cli
