#include "cli/slot_name.h"

#include "common/text.h"
#include "model/keys/g_key_table.h"

namespace tessarin::cli {

std::u16string SlotDisplayName(KeySlot slot) {
    if (slot < kDescribedSlotCount) {
        return KeyName(KeyIdFromSlot(slot));
    }
    const std::size_t g = slot - kFirstGKeySlot;
    if (g < kGKeyCount) {
        const char* bank = g < kGKeysPerBank ? " (bank A)" : " (bank B)";
        return u"G" + Utf16FromUtf8(std::to_string(g % kGKeysPerBank + 1)) + Utf16FromUtf8(bank);
    }
    return u"slot " + Utf16FromUtf8(std::to_string(slot));
}

}  // namespace tessarin::cli
