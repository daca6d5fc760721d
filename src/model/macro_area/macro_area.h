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
// the macros. Header bytes 8-15 are left as they are; bytes after the last record become 0.
// Returns false, writing nothing, when the area is too small for the chosen form or larger
// than its 16-bit size field holds. Delays of 40,960 ms or more go as 40,950 ms.
bool EncodeMacroArea(std::span<const MacroBlock> macros, std::span<std::uint8_t> area,
                     bool withNames);

// Decodes up to destination.size() macros from an area as the keyboard returns it; never
// reads outside `area` (nor past the size its header gives) nor writes outside a block.
// Returns the number of blocks written: 0 for an area shorter than its header or without the
// magic; decoding stops at the first record whose head lies outside the area or inside the
// offset table, so the macros before it keep their positions. Actions and name units that
// the area cuts off, actions past 2,000 and name units past 249 are dropped; a block without
// a name gets the new-macro prefix and its number. Each block written gets its name (zeros
// after it), loop count, id = position + 1, new flag 0, repeat mode 0, action count and
// actions; action slots past the count are left as they are.
std::size_t DecodeMacroArea(std::span<const std::uint8_t> area, std::span<MacroBlock> destination);

}  // namespace tessarin
