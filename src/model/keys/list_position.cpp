/*
 * Maps key ids to positions in the list of offered keys and back. The description rows answer the
 * forward direction, and a table inverted from them at compile time answers the reverse. Keys can
 * share a position, so a round trip may end at another id: 0x136 comes back as 0x036.
 */
#include <array>

#include "model/keys/described_keys.h"
#include "model/keys/key_identity.h"

namespace tessarin {
namespace {

using SlotsByPosition = std::array<KeySlot, kOfferedKeyCount>;

// The first slot that carries each offered list position (right Shift: 0x036, not 0x136).
constexpr SlotsByPosition BuildSlotsByPosition() {
    const described_keys::DescriptionRows& rows = described_keys::kRows;
    SlotsByPosition slots{};
    // Going down from the last row lets the lowest slot overwrite the others.
    for (std::size_t row = rows.size(); row-- > 0;) {
        if (rows[row].listPosition < kOfferedKeyCount) {
            slots[rows[row].listPosition] = static_cast<KeySlot>(row);
        }
    }
    return slots;
}

constexpr SlotsByPosition kSlotsByPosition = BuildSlotsByPosition();

constexpr bool EveryPositionHasAKey() {
    for (KeySlot slot : kSlotsByPosition) {
        // Entries start at 0, so a 0 left here means no row claimed the position, and the build
        // stops.
        if (slot == 0) {
            return false;
        }
    }
    return true;
}
static_assert(EveryPositionHasAKey());

}  // namespace

ListPosition ListPositionFromKeyId(KeyId id) {
    const KeySlot slot = SlotFromKeyId(id);
    return slot < kDescribedSlotCount ? described_keys::kRows[slot].listPosition : kNotOffered;
}

KeyId KeyIdFromListPosition(ListPosition position) {
    return position < kOfferedKeyCount ? KeyIdFromSlot(kSlotsByPosition[position]) : kNoKey;
}

}  // namespace tessarin
