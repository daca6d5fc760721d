#include "model/keys/vk_table.h"

#include "model/keys/described_keys.h"

namespace tessarin {
namespace {

using VkSlots = std::array<KeySlot, 256>;

struct VkOverride {
    std::uint8_t virtualKey;
    KeyId keyId;
};

// The generic modifiers stand for their left keys; 0x2C is Print Screen, not Sys Req.
constexpr VkOverride kOverrides[] = {
    {0x10, 0x02A},
    {0x11, 0x01D},
    {0x12, 0x038},
    {0x2C, 0x137},
};

// The mouse buttons, and the codes the description table gives to functions without a key.
constexpr std::uint8_t kKeylessCodes[] = {
    0x01, 0x02, 0x04, 0x88, 0x89, 0x8A, 0x8B, 0x8C, 0x97,
    0x98, 0x99, 0x9A, 0x9B, 0x9C, 0x9D, 0x9E, 0x9F, 0xFF,
};

constexpr VkSlots BuildVkTable() {
    const described_keys::DescriptionRows& rows = described_keys::kRows;
    VkSlots table{};
    // Walked backwards so that the first row with a code wins.
    for (std::size_t row = rows.size(); row-- > 0;) {
        table[rows[row].virtualKey] = static_cast<KeySlot>(row);
    }
    for (const VkOverride& entry : kOverrides) {
        table[entry.virtualKey] = static_cast<KeySlot>(described_keys::RowOf(entry.keyId));
    }
    for (std::uint8_t code : kKeylessCodes) {
        table[code] = 0;
    }
    return table;
}

constexpr VkSlots kVkTable = BuildVkTable();

}  // namespace

const std::array<KeySlot, 256>& VkTable() {
    return kVkTable;
}

}  // namespace tessarin
