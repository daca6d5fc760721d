/*
 * Maps the key buttons of the keyboard picture to entry slots in one layer, and uses that map to
 * zero a profile's entries for one G-key bank.
 */
#include "editors/key_summary/summary_slots.h"

#include <cstring>

namespace tessarin {

std::array<SummarySlot, kSummaryButtonCount> SummarySlots(GKeyBank bank) {
    std::array<SummarySlot, kSummaryButtonCount> slots{};
    const std::array<int, kGKeysPerBank>& gIds = GKeyControlIds();
    for (std::size_t n = 0; n < kGKeysPerBank; ++n) {
        slots[n] = {.controlId = gIds[n],
                    .key = GSummaryKey(static_cast<int>(n + 1), bank),
                    .slot = GKeySlot(bank, n)};
    }
    for (std::size_t k = 0; k < kKeyButtonCount; ++k) {
        const KeyButton& button = KeyButtonTable()[k];
        // Key buttons follow the G keys: with nine G keys, table row 0 lands at index 9.
        slots[kGKeysPerBank + k] = {.controlId = button.controlId,
                                    .key = NamedSummaryKey(button.keyId),
                                    .slot = SlotFromKeyId(button.keyId)};
    }
    return slots;
}

void ClearProfileEntries(ProfileImage& image, int profile, GKeyBank bank) {
    if (profile < 0 || profile >= static_cast<int>(kProfileCount)) {
        return;
    }
    for (const SummarySlot& slot : SummarySlots(bank)) {
        // A slot at or past kEntriesPerLayer has no entry in the layer and is skipped, so
        // EntryIndex is not asked for it.
        if (slot.slot < kEntriesPerLayer) {
            std::memset(&image.entries[EntryIndex(static_cast<std::size_t>(profile), slot.slot)], 0,
                        sizeof(KeyAction));
        }
    }
}

}  // namespace tessarin
