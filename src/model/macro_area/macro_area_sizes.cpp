/*
 * Computes how many bytes a list of macros takes in the area, with and without names. The encoder
 * takes its action counts and name lengths from the same helpers, so a change to a limit here
 * moves both the computed size and the bytes written.
 */
#include <algorithm>

#include "model/macro_area/macro_area.h"
#include "model/macro_area/macro_area_layout.h"
#include "model/macro_area/macro_record_size.h"

namespace tessarin {

using namespace macro_area;

std::size_t RecordedActionCount(const MacroBlock& macro) {
    return std::min<std::size_t>(macro.actionCount, kMaxMacroActions);
}

std::size_t RecordedNameLength(const MacroBlock& macro) {
    // The bounded search gives the full 249 units for a name without a terminator.
    const char16_t* end = std::find(macro.name, macro.name + kMaxNameLength, u'\0');
    return static_cast<std::size_t>(end - macro.name);
}

std::size_t MacroRecordSize(const MacroBlock& macro, bool withNames) {
    std::size_t size = kRecordHeaderSize + kActionRecordSize * RecordedActionCount(macro);
    if (withNames) {
        size += kNameUnitSize * RecordedNameLength(macro);
    }
    return size;
}

MacroAreaSize MacroAreaSizes(std::span<const MacroBlock> macros) {
    MacroAreaSize sizes;
    sizes.withoutNames = kOffsetTableStart + kOffsetEntrySize * macros.size();
    sizes.withNames = sizes.withoutNames;
    // A macro with two actions and a three-unit name adds 4 + 8 = 12 bytes without names and 18
    // with them.
    for (const MacroBlock& macro : macros) {
        sizes.withoutNames += MacroRecordSize(macro, false);
        sizes.withNames += MacroRecordSize(macro, true);
    }
    return sizes;
}

}  // namespace tessarin
