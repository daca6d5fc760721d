/*
 * Converts key ids to usage pairs and back, with the one-byte device key code as the link.
 * UsageFromKeyId goes from id to slot to the code in kRows, and the code's range gives the page.
 * KeyIdFromUsage reduces the pair to a code and looks up its slot in a table inverted from the
 * same rows at compile time. The directions are not exact inverses: multimedia codes leave as
 * keyboard-page usages, while consumer usages are accepted only on the way back.
 */
#include <algorithm>
#include <array>

#include "model/keys/consumer_usage_table.h"
#include "model/keys/described_keys.h"
#include "model/keys/key_identity.h"

namespace tessarin {
namespace {

struct CodeRange {
    DeviceKeyCode first;
    DeviceKeyCode last;
    UsagePage page;
};

// Device key codes outside these ranges are keyboard-page usages, the multimedia codes included.
constexpr CodeRange kCodeRanges[] = {
    {0x00, 0x00, UsagePage::None},
    {0xFF, 0xFF, UsagePage::None},
    {0x81, 0x83, UsagePage::GenericDesktop},
    {0xF1, 0xF8, UsagePage::Mouse},
};

constexpr UsagePage PageOfCode(DeviceKeyCode code) {
    for (const CodeRange& range : kCodeRanges) {
        if (code >= range.first && code <= range.last) {
            return range.page;
        }
    }
    return UsagePage::Keyboard;
}

using SlotsByCode = std::array<KeySlot, 256>;

// The first slot with each device key code (0x48: Pause, not Break; 0xE5: 0x036, not 0x136).
constexpr SlotsByCode BuildSlotsByCode() {
    const described_keys::DescriptionRows& rows = described_keys::kRows;
    SlotsByCode slots{};
    for (std::size_t row = rows.size(); row-- > 0;) {
        slots[rows[row].deviceKeyCode] = static_cast<KeySlot>(row);
    }
    // The lookups below return code 0 on failure, so this entry must be slot 0 whatever rows carry
    // that code.
    slots[0] = 0;
    return slots;
}

constexpr SlotsByCode kSlotsByCode = BuildSlotsByCode();

DeviceKeyCode CodeFromConsumerUsage(std::uint16_t usage) {
    const auto& table = ConsumerUsageTable();
    const auto found = std::find(table.begin(), table.end(), usage);
    if (found == table.end()) {
        return 0;
    }
    // The position in the table is the distance from the base code, so the third usage gives base
    // + 2 and reordering the table changes the codes.
    return static_cast<DeviceKeyCode>(kConsumerDeviceKeyCodeBase + (found - table.begin()));
}

DeviceKeyCode CodeFromUsage(UsagePair usage) {
    switch (usage.page) {
        case UsagePage::Keyboard:
            // Without the limit the cast would drop the high byte: 0x104 would pass for 0x04.
            return usage.usage <= 0xFF ? static_cast<DeviceKeyCode>(usage.usage) : 0;
        case UsagePage::GenericDesktop:  // power, sleep, wake
            return usage.usage >= 0x81 && usage.usage <= 0x83
                       ? static_cast<DeviceKeyCode>(usage.usage)
                       : 0;
        case UsagePage::Consumer:
            return CodeFromConsumerUsage(usage.usage);
        // Mouse pairs end here too, so one returned by UsageFromKeyId does not convert back.
        default:
            return 0;
    }
}

}  // namespace

UsagePair UsageFromKeyId(KeyId id) {
    const KeySlot slot = SlotFromKeyId(id);
    if (slot >= kDescribedSlotCount) {
        return {};
    }
    const DeviceKeyCode code = described_keys::kRows[slot].deviceKeyCode;
    const UsagePage page = PageOfCode(code);
    if (page == UsagePage::None) {
        return {};
    }
    return {page, code};
}

KeyId KeyIdFromUsage(UsagePair usage) {
    return KeyIdFromSlot(kSlotsByCode[CodeFromUsage(usage)]);
}

}  // namespace tessarin
