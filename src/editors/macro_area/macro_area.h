#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "model/profile/profile_image.h"

namespace tessarin {

inline constexpr std::uint16_t kMacroAreaMagic = 0x55AA;
inline constexpr std::size_t kMacroAreaHeaderSize = 16;

struct MacroAreaSize {
    std::size_t withNames = 0;
    std::size_t withoutNames = 0;
};

MacroAreaSize MacroAreaSizes(std::span<const MacroBlock> macros);

// Fills `area` (its size is the area size chosen by the caller, one of MacroAreaSizes) with
// the macros. Header bytes 8-15 are left as they are. Returns false, writing nothing, when the
// area is too small for the chosen form.
bool EncodeMacroArea(std::span<const MacroBlock> macros, std::span<std::uint8_t> area,
                     bool withNames);

// Decodes up to destination.size() macros from an area as the keyboard returns it; never
// reads outside `area` nor writes outside a block. Returns the number of blocks written.
std::size_t DecodeMacroArea(std::span<const std::uint8_t> area, std::span<MacroBlock> destination);

}  // namespace tessarin
