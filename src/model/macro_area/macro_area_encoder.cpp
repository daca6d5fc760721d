/*
 * Serialises macro blocks into one area: header, offset table, records back to back, then zeros.
 * EncodeMacroArea checks the size before it writes, then hands a write pointer to
 * WriteMacroRecord, whose return value is where the next record starts. The size check and the
 * writer use the same clamped action count and name length, so the records fit once the check has
 * passed.
 */
#include <algorithm>

#include "common/byte_order.h"
#include "model/macro_area/macro_action_record.h"
#include "model/macro_area/macro_area.h"
#include "model/macro_area/macro_area_layout.h"
#include "model/macro_area/macro_record_size.h"

namespace tessarin {

using namespace macro_area;

namespace {

// Returns the byte after the record; the caller must have checked the room. Three actions and a
// five-unit name advance `out` by 4 + 12 + 10 = 26 bytes.
std::uint8_t* WriteMacroRecord(const MacroBlock& macro, bool withNames, std::uint8_t* out) {
    std::size_t actionCount = RecordedActionCount(macro);
    std::size_t nameLength = withNames ? RecordedNameLength(macro) : 0;
    WriteU16(out + kRecordActionCountOffset, static_cast<std::uint16_t>(actionCount));
    out[kRecordLoopCountOffset] = macro.loopCount;
    out[kRecordNameLengthOffset] = static_cast<std::uint8_t>(nameLength);
    out += kRecordHeaderSize;
    WriteMacroActions(macro.actions, actionCount, out);
    out += kActionRecordSize * actionCount;
    for (std::size_t u = 0; u < nameLength; ++u) {
        WriteU16(out, static_cast<std::uint16_t>(macro.name[u]));
        out += kNameUnitSize;
    }
    return out;
}

}  // namespace

bool EncodeMacroArea(std::span<const MacroBlock> macros, std::span<std::uint8_t> area,
                     bool withNames) {
    MacroAreaSize sizes = MacroAreaSizes(macros);
    std::size_t needed = withNames ? sizes.withNames : sizes.withoutNames;
    // The upper limit keeps the size field, each record offset and the macro count within 16 bits,
    // so the casts below lose nothing.
    if (area.size() < needed || area.size() > kMaxAreaSize) {
        return false;
    }
    std::uint8_t* base = area.data();
    WriteU16(base + kMagicOffset, kMacroAreaMagic);
    WriteU16(base + kSizeOffset, static_cast<std::uint16_t>(area.size()));
    WriteU16(base + kCountOffset, static_cast<std::uint16_t>(macros.size()));
    WriteU16(base + kNamesFlagOffset, withNames ? 1 : 0);

    std::uint8_t* record = base + kOffsetTableStart + kOffsetEntrySize * macros.size();
    for (std::size_t i = 0; i < macros.size(); ++i) {
        WriteU16(base + kOffsetTableStart + kOffsetEntrySize * i,
                 static_cast<std::uint16_t>(record - base));
        record = WriteMacroRecord(macros[i], withNames, record);
    }
    // A larger area than the records need gets a zero tail, never stale bytes.
    std::fill(record, base + area.size(), std::uint8_t{0});
    return true;
}

}  // namespace tessarin
