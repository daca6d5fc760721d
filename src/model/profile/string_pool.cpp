#include <algorithm>
#include <cstring>
#include <new>

#include "model/profile/profile_file.h"

namespace tessarin {
std::vector<std::uint8_t> PackStringPool(ModelState& model) {
    if (!model.image) {
        return {};
    }
    ProfileImage& image = *model.image;
    FillImageHeader(image, model.MacroCount(), model.stringBytes, 0);
    std::vector<std::uint8_t> pool;
    try {
        pool.resize(model.stringBytes);
    } catch (const std::bad_alloc&) {
        return {};
    }
    // A launch or text entry left without a string points at the pool's end, where the reader
    // finds no string, rather than at another entry's string.
    const auto poolEnd = static_cast<std::uint32_t>(pool.size());
    std::size_t offset = 0;
    for (std::size_t i = 0; i < kEntryCount; ++i) {
        const StringEntry& string = model.strings[i];
        KeyAction& entry = image.entries[i];
        if (!CarriesString(entry)) {
            continue;
        }
        if (string.size == 0 || offset + string.size > pool.size()) {
            entry.parameter = poolEnd;
            continue;
        }
        const std::size_t at = offset & ~std::size_t{1};
        // The terminator and anything the text lacks stay zero.
        const std::size_t room = string.size >= 2 ? string.size - 2 : 0;
        const std::size_t textBytes = std::min(string.text.size() * sizeof(char16_t), room);
        std::memcpy(pool.data() + at, string.text.data(), textBytes);
        entry.parameter = static_cast<std::uint32_t>(at);
        offset += string.size;
    }
    return pool;
}

}  // namespace tessarin
