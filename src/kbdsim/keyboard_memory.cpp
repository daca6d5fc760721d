/*
 * Maps an area and address to the bytes that hold them. Locate picks the span without checking the
 * offset, and both public lookups do that check before handing out a part. The spans point into
 * the memory itself, so writing through them changes it, and resizing the macro area invalidates
 * those taken from it.
 */
#include "kbdsim/keyboard_memory.h"

namespace tessarin::kbdsim {
namespace {

// The whole span the address falls in, and the address within it.
struct Located {
    std::span<std::uint8_t> bytes;
    std::size_t offset = 0;
};

std::optional<Located> Locate(KeyboardMemory& memory, MemoryArea area, std::size_t address) {
    switch (area) {
        case MemoryArea::Status:
            return Located{memory.status, address};
        case MemoryArea::Settings:
            return Located{memory.settings, address};
        case MemoryArea::Colours:
            return Located{memory.colours, address};
        case MemoryArea::MacroArea:
            return Located{memory.macroArea, address};
        case MemoryArea::DefaultKeyTable:
            return Located{memory.defaultKeyTable, address};
        case MemoryArea::KeyTables: {
            // Address 1030 is table 2, offset 6. Address 400 gives table 0 with an offset past its
            // 378 bytes, which the callers turn down.
            std::size_t table = address / kKeyTableStride;
            if (table >= kProfileCount) {
                return std::nullopt;
            }
            return Located{memory.keyTables[table], address % kKeyTableStride};
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::span<std::uint8_t>> ResolveBytes(KeyboardMemory& memory, MemoryArea area,
                                                    std::size_t address, std::size_t length) {
    std::optional<Located> located = Locate(memory, area, address);
    // The offset is tested first so that the subtraction cannot wrap. In the 126 settings bytes,
    // address 120 takes length 6 but not 7, and address 126 is refused even for length 0.
    if (!located || located->offset >= located->bytes.size() ||
        length > located->bytes.size() - located->offset) {
        return std::nullopt;
    }
    return located->bytes.subspan(located->offset, length);
}

std::span<const std::uint8_t> BytesFrom(KeyboardMemory& memory, MemoryArea area,
                                        std::size_t address) {
    std::optional<Located> located = Locate(memory, area, address);
    if (!located || located->offset >= located->bytes.size()) {
        return {};
    }
    return located->bytes.subspan(located->offset);
}

std::uint8_t ActiveProfile(const KeyboardMemory& memory) {
    std::uint8_t profile = memory.status[kStatusActiveProfile];
    // A stored value of 3 or more counts as profile 0, so callers can use the result as an index.
    return profile < kProfileCount ? profile : 0;
}

}  // namespace tessarin::kbdsim
