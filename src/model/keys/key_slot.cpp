#include "model/keys/key_identity.h"

namespace tessarin {

KeySlot SlotFromKeyId(KeyId id) {
    if (id < 0x100) {
        return id;
    }
    if (id < 0x200) {
        return static_cast<KeySlot>((id - 0x80u) % 0x100u);
    }
    const unsigned slot = id - 0x100u;
    // Past the last slot of a layer there is no key.
    return slot < kSlotCount ? static_cast<KeySlot>(slot) : KeySlot{0};
}

KeyId KeyIdFromSlot(KeySlot slot) {
    if (slot < 0x80) {
        return slot;
    }
    // G key slots and beyond convert only in the other direction.
    return slot < kDescribedSlotCount ? static_cast<KeyId>(slot + 0x80u) : kNoKey;
}

}  // namespace tessarin
