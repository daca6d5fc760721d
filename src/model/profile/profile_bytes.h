#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "model/profile/profile_image.h"

namespace tessarin {

// The records as the bytes they are stored as.
inline std::span<const std::uint8_t> BytesOf(const ProfileImage& image) {
    return {reinterpret_cast<const std::uint8_t*>(&image), sizeof image};
}

inline std::span<const std::uint8_t> BytesOf(const std::vector<MacroBlock>& macros) {
    return {reinterpret_cast<const std::uint8_t*>(macros.data()),
            macros.size() * sizeof(MacroBlock)};
}

}  // namespace tessarin
