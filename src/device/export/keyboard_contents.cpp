/*
 * Reads the keyboard's key tables and macro area into memory. The macro area takes up to two
 * reads: its head tells the size, which is bounded before a buffer of that size is allocated and
 * filled. A failed read gives up the whole result, so callers never get partial contents.
 */
#include "device/export/keyboard_contents.h"

#include <algorithm>

#include "common/byte_order.h"
#include "device/commands/active_profile.h"
#include "device/commands/chunked_commands.h"
#include "device/device_state.h"
#include "device/transport/transfer_result.h"
#include "model/macro_area/macro_area.h"

namespace tessarin {
namespace {

constexpr std::size_t kAreaSizeOffset = 2;
constexpr std::size_t kAreaCountOffset = 4;

// The status cannot be read (-1), or names a profile the image does not hold.
bool ActiveProfileRefused(int profile) {
    return profile < 0 || profile > 3;
}

bool ReadKeyTables(KeyboardContents& contents) {
    for (std::size_t profile = 0; profile < kProfileCount; ++profile) {
        if (ReadKeyTable(contents.keyTables[profile], static_cast<int>(profile)) !=
            kResultSuccess) {
            return false;
        }
    }
    return true;
}

bool ReadMacros(KeyboardContents& contents, std::size_t limit) {
    std::vector<std::uint8_t> head(kMacroAreaHeaderSize);
    if (ReadMacroArea(head) != kResultSuccess) {
        return false;
    }
    const MacroAreaHead parsed = ParseMacroAreaHead(head, limit);
    // Without the magic this is an empty macro list and not a failure; area and count stay empty.
    if (parsed.readSize == 0) {
        return true;
    }
    contents.macroCount = parsed.macroCount;
    // The head already read is the whole area to be kept, so no second read is needed.
    if (parsed.readSize <= head.size()) {
        contents.macroArea = std::move(head);
        return true;
    }
    // The second read covers the area from its head on, as decoding needs the head too.
    contents.macroArea.resize(parsed.readSize);
    return ReadMacroArea(contents.macroArea) == kResultSuccess;
}

}  // namespace

// With a limit of 32640, a declared size of 40000 gives 32640 and a size of 5 gives 16, while a
// count of 300 becomes 100. The lower bound is applied last, so a limit below 16 gives 16 as well.
MacroAreaHead ParseMacroAreaHead(std::span<const std::uint8_t> head, std::size_t limit) {
    if (head.size() < kMacroAreaHeaderSize || ReadU16(head.data()) != kMacroAreaMagic) {
        return {};
    }
    const std::size_t declaredSize = ReadU16(head.data() + kAreaSizeOffset);
    const std::size_t declaredCount = ReadU16(head.data() + kAreaCountOffset);
    // A head that gives less than itself is still read as the head.
    return {.readSize = std::max(std::min(declaredSize, limit), kMacroAreaHeaderSize),
            .macroCount = std::min(declaredCount, kMaxMacros)};
}

// A capacity of 4096 is used as it is; 0 or a negative one counts as unknown and gives 32640.
std::size_t MacroAreaReadLimit(std::int32_t macroCapacity) {
    if (macroCapacity <= 0) {
        return kLargestMacroArea;
    }
    return std::min(static_cast<std::size_t>(macroCapacity), kLargestMacroArea);
}

std::optional<KeyboardContents> ReadKeyboardContents(std::size_t macroAreaLimit) {
    KeyboardContents contents;
    if (!ReadKeyTables(contents) || !ReadMacros(contents, macroAreaLimit)) {
        return std::nullopt;
    }
    return contents;
}

std::optional<KeyboardContents> ReadKeyboardForExport() {
    // The profile number is just checked here; the three tables are read whichever profile is
    // active.
    if (ActiveProfileRefused(GetActiveProfile())) {
        return std::nullopt;
    }
    return ReadKeyboardContents(MacroAreaReadLimit(GetDeviceState().macroCapacity.load()));
}

}  // namespace tessarin
