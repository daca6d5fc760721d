/*
 * Finds the key slot behind a main window button, looking through the G keys first and then the
 * table of ordinary keys.
 */
#include "editors/key_dialog/key_slot_for_button.h"

#include "model/keys/g_key_table.h"
#include "model/keys/key_button_table.h"

namespace tessarin {

std::optional<KeySlot> KeySlotForButton(int controlId, KeyBank bank) {
    const auto& gIds = GKeyControlIds();
    for (std::size_t n = 0; n < gIds.size(); ++n) {
        if (gIds[n] == controlId) {
            // Only the G keys depend on the bank, and any value other than B is taken as A.
            return GKeySlot(bank == KeyBank::B ? GKeyBank::B : GKeyBank::A, n);
        }
    }
    for (const KeyButton& button : KeyButtonTable()) {
        if (button.controlId == controlId) {
            return SlotFromKeyId(button.keyId);
        }
    }
    return std::nullopt;
}

}  // namespace tessarin
