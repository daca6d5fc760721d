#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "model/profile/profile_image.h"

namespace tessarin {

// The string of a launch (type 3) or text (type 6) entry. size is in bytes, terminator
// included; 0 means no string.
struct StringEntry {
    std::u16string text;
    std::uint32_t size = 0;
};

// The model: the profile image, its macros and the strings of its entries.
struct ModelState {
    std::unique_ptr<ProfileImage> image;  // absent only between a release and a rebuild
    std::vector<MacroBlock> macros;       // in macro-list order; the count is macros.size()
    std::array<StringEntry, kEntryCount> strings;
    std::uint32_t stringBytes = 0;  // sum of the sizes of all strings

    std::uint16_t MacroCount() const { return static_cast<std::uint16_t>(macros.size()); }
};

// The process-wide model and its lock (re-entrant; taken before the download lock).
ModelState& Model();
std::recursive_mutex& ModelLock();

// Releases the strings, then the macros, then the image. The caller holds the model lock.
void FreeModel();

}  // namespace tessarin
