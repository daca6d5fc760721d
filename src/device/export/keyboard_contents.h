#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "device/download/key_table_bytes.h"
#include "model/profile/profile_image.h"

namespace tessarin {

// What the export reads from the keyboard: its three key tables and its macro area.
struct KeyboardContents {
    std::array<KeyTableBytes, kProfileCount> keyTables{};
    std::vector<std::uint8_t> macroArea;  // empty when the area's head lacks the magic
    std::size_t macroCount = 0;           // as the head gives it, at most 100
};

// The largest macro area a keyboard can have: 255 units of 128 bytes.
inline constexpr std::size_t kLargestMacroArea = 255 * 128;

// How much of the macro area is read: the keyboard's capacity when known, else the largest
// area. The size the area's own head gives is never read past this.
std::size_t MacroAreaReadLimit(std::int32_t macroCapacity);

// What the head of the keyboard's macro area (its first 16 bytes) says, bounded: how many
// bytes of the area to read (0: the head lacks the magic, there are no macros) and how many
// macros it may hold.
struct MacroAreaHead {
    std::size_t readSize = 0;
    std::size_t macroCount = 0;
};
MacroAreaHead ParseMacroAreaHead(std::span<const std::uint8_t> head, std::size_t limit);

// Reads the key tables of profiles 0, 1 and 2 and the macro area. The area's size and macro
// count come from the keyboard and are bounded: at most MacroAreaReadLimit bytes are read and
// at most 100 macros counted. Nothing when any read fails.
std::optional<KeyboardContents> ReadKeyboardContents(std::size_t macroAreaLimit);

// What an export reads: ReadKeyboardContents bounded by the keyboard's known macro capacity.
// Nothing when the keyboard's active profile cannot be read or names no layer of the image.
std::optional<KeyboardContents> ReadKeyboardForExport();

}  // namespace tessarin
