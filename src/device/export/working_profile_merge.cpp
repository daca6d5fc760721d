/*
 * Combines what the keyboard holds with what only the working profile knows. The keyboard decides:
 * working macros are kept when encoding them gives exactly the area read, and launch or text
 * entries are kept when their key positions hold exactly what a download would write. Anything
 * else comes from the image built from the keyboard. Without a working profile that image is the
 * whole result.
 */
#include "device/export/working_profile_merge.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "device/export/exported_image.h"
#include "model/macro_area/macro_area.h"
#include "model/profile/profile_file.h"

namespace tessarin {
namespace {

// No macro has it: ids run from 1 to 100.
constexpr std::uint32_t kNoMacroId = 0xFFFF;

// Compares by encoding the macros anew. The size is checked first, which settles most differences
// without encoding and gives the buffer its exact length.
bool AreaHoldsEncoded(std::span<const std::uint8_t> area, std::span<const MacroBlock> macros,
                      bool withNames) {
    const MacroAreaSize sizes = MacroAreaSizes(macros);
    const std::size_t size = withNames ? sizes.withNames : sizes.withoutNames;
    if (size != area.size()) {
        return false;
    }
    std::vector<std::uint8_t> encoded(size);
    return EncodeMacroArea(macros, encoded, withNames) && std::ranges::equal(encoded, area);
}

bool KeyboardHoldsMacros(std::span<const std::uint8_t> area, std::span<const MacroBlock> macros) {
    // The area may have been written with or without macro names, so a match with either form
    // counts.
    return AreaHoldsEncoded(area, macros, true) || AreaHoldsEncoded(area, macros, false);
}

// Keys read from the keyboard play the macro at a place in the area, as id place + 1.
void NameMacrosByTheirIds(ProfileImage& image, std::span<const MacroBlock> macros) {
    // Stops at the first entry of layer 3, which the keyboard does not fill.
    for (std::size_t index = 0; index < EntryIndex(kProfileCount, 0); ++index) {
        KeyAction& entry = image.entries[index];
        if (entry.type != kActionMacro) {
            continue;
        }
        // Parameter 3 means place 2, so the key gets the id of macros[2], which may be 17.
        // Parameter 0 wraps to a huge place, fails the range check and gets kNoMacroId, like a
        // place past the end.
        const std::size_t place = entry.parameter - 1;
        entry.parameter = place < macros.size() ? macros[place].macroId : kNoMacroId;
    }
}

// NoPosition must stay the zero value, because the per-slot array starts zeroed.
enum class SlotHolding : std::uint8_t { NoPosition, AsWritten, Changed };

// Per slot of one layer: whether every key position of the slot holds what the download writes
// for the working profile's launch or text entry there.
std::array<SlotHolding, kEntriesPerLayer> LaunchAndTextHeld(const KeyboardContents& keyboard,
                                                            const DeviceKeyTable& defaults,
                                                            const ProfileImage& working,
                                                            std::size_t layer) {
    const DeviceKeyTable held = KeyTableFromBytes(keyboard.keyTables[layer]);
    std::array<SlotHolding, kEntriesPerLayer> holding{};
    for (std::size_t k = 0; k < kKeyPositionCount; ++k) {
        const KeyId key = KeyIdFromDeviceRecord(defaults[k]);
        const KeySlot slot = SlotFromKeyId(key);
        // Skips positions without a usable slot and those whose working entry carries no string;
        // such a slot stays NoPosition and keeps the keyboard's entry.
        if (key == kNoKey || slot == 0 || slot >= kEntriesPerLayer ||
            !CarriesString(working.entries[EntryIndex(layer, slot)])) {
            continue;
        }
        const bool asWritten = held[k] == EncodeKeyPosition(defaults[k], working, layer, {});
        // Changed sticks. When a slot has two positions and the first differs, a match at the
        // second does not turn it back to AsWritten, so one changed key is enough to drop the
        // working entry.
        holding[slot] = asWritten && holding[slot] != SlotHolding::Changed ? SlotHolding::AsWritten
                                                                           : SlotHolding::Changed;
    }
    return holding;
}

void KeepLaunchAndText(ModelState& merged, const ModelState& working,
                       const KeyboardContents& keyboard, const DeviceKeyTable& defaults) {
    for (std::size_t layer = 0; layer < kProfileCount; ++layer) {
        const std::array<SlotHolding, kEntriesPerLayer> holding =
            LaunchAndTextHeld(keyboard, defaults, *working.image, layer);
        for (std::size_t slot = 0; slot < kEntriesPerLayer; ++slot) {
            if (holding[slot] != SlotHolding::AsWritten) {
                continue;
            }
            const std::size_t index = EntryIndex(layer, slot);
            merged.image->entries[index] = working.image->entries[index];
            // Entry and string share one index and must be copied together. The byte total grows
            // with them because the image header is filled from it later.
            merged.strings[index] = working.strings[index];
            merged.stringBytes += merged.strings[index].size;
        }
    }
}

}  // namespace

std::unique_ptr<ModelState> MergeKeyboardWithWorkingProfile(const KeyboardContents& keyboard,
                                                            const DeviceKeyTable& defaults,
                                                            const ModelState* working) {
    ExportedImage exported = BuildExportedImage(keyboard, defaults);
    auto merged = std::make_unique<ModelState>();
    merged->image = std::move(exported.image);
    const bool hasWorking = working != nullptr && working->image != nullptr;
    if (hasWorking && KeyboardHoldsMacros(keyboard.macroArea, working->macros)) {
        // The working macros keep their own ids, so the keys, which still name places in the area,
        // have to be renamed to match.
        merged->macros = working->macros;
        NameMacrosByTheirIds(*merged->image, merged->macros);
    } else {
        // The decoded macros have ids 1 to N in area order, which the keys already use, so no
        // renaming is needed.
        merged->macros = std::move(exported.macros);
    }
    if (hasWorking) {
        KeepLaunchAndText(*merged, *working, keyboard, defaults);
    }
    // BuildExportedImage filled the header for the decoded macros and no strings. It is filled
    // again once macros and strings are settled, or its counts would not match the merged model.
    FillImageHeader(*merged->image, merged->MacroCount(), merged->stringBytes, 0);
    return merged;
}

}  // namespace tessarin
