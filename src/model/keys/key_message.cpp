#include "model/keys/described_keys.h"
#include "model/keys/key_identity.h"
#include "model/keys/vk_table.h"

namespace tessarin {
namespace {

constexpr KeyId kRightShift = 0x036;

// The VkTable slot of a message's virtual-key code; none for codes past the table.
KeySlot VkSlot(std::uint32_t virtualKey) {
    return virtualKey < VkTable().size() ? VkTable()[virtualKey] : KeySlot{0};
}

}  // namespace

KeyId KeyIdFromVk(std::uint8_t virtualKey) {
    return KeyIdFromSlot(VkTable()[virtualKey]);
}

KeyId KeyIdFromKeyMessage(std::uint32_t virtualKey, std::uint32_t keystrokeFlags) {
    // Scan code with 0x100 for the extended flag.
    const auto scanKey = static_cast<KeyId>((keystrokeFlags >> 16) & 0x1FF);
    if (scanKey == kRightShift) {
        return kRightShift;
    }
    if (virtualKey == 0xFF) {
        return scanKey;
    }
    const KeySlot vkSlot = VkSlot(virtualKey);
    if ((scanKey & 0xFF) == 0) {
        return KeyIdFromSlot(vkSlot);
    }
    // The scan code wins wherever it agrees with the virtual-key code.
    const KeyDescription& row = described_keys::kRows[SlotFromKeyId(scanKey)];
    if (row.virtualKey == virtualKey || row.alternateVirtualKey == virtualKey ||
        vkSlot == (scanKey & 0xFF)) {
        return scanKey;
    }
    return KeyIdFromSlot(vkSlot);
}

}  // namespace tessarin
