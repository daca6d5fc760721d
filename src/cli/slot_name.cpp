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
        // Appended, not prefixed: GCC 12 at -O3 warns wrongly about a prefix inserted in place.
        std::u16string name = u"G";
        name += Utf16FromUtf8(std::to_string(g % kGKeysPerBank + 1));
        name += Utf16FromUtf8(bank);
        return name;
    }
    std::u16string name = u"slot ";
    name += Utf16FromUtf8(std::to_string(slot));
    return name;
}

}  // namespace tessarin::cli
