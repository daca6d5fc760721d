/*
 * Computes slots, key ids and action codes of the G keys from the first value of each bank plus
 * the button's index. An unknown bank or an index above 8 yields 0 or kNoKey, so callers can pass
 * unchecked values.
 */
#include "model/keys/g_key_table.h"

namespace tessarin {
namespace {

// The ids jump from 1004 to 1140 after the fifth button, so they are listed and not computed.
constexpr std::array<int, kGKeysPerBank> kControlIds = {1000, 1001, 1002, 1003, 1004,
                                                        1140, 1141, 1142, 1143};

struct Bank {
    KeySlot firstSlot;
    KeyId firstKeyId;
    std::uint16_t firstCode;
};

constexpr Bank kBanks[] = {
    {256, 0x200, 0x0301},  // A
    {265, 0x209, 0x1301},  // B
};

const Bank* BankOf(GKeyBank bank) {
    const auto index = static_cast<std::size_t>(bank);
    // An enum can hold values outside its names; a negative one becomes a huge index here and is
    // refused as well.
    return index < std::size(kBanks) ? &kBanks[index] : nullptr;
}

}  // namespace

const std::array<int, kGKeysPerBank>& GKeyControlIds() {
    return kControlIds;
}

KeySlot GKeySlot(GKeyBank bank, std::size_t index) {
    const Bank* b = BankOf(bank);
    return b != nullptr && index < kGKeysPerBank ? static_cast<KeySlot>(b->firstSlot + index)
                                                 : KeySlot{0};
}

KeyId GKeyId(GKeyBank bank, std::size_t index) {
    const Bank* b = BankOf(bank);
    return b != nullptr && index < kGKeysPerBank ? static_cast<KeyId>(b->firstKeyId + index)
                                                 : kNoKey;
}

std::uint16_t GKeyCode(GKeyBank bank, std::size_t index) {
    const Bank* b = BankOf(bank);
    return b != nullptr && index < kGKeysPerBank ? static_cast<std::uint16_t>(b->firstCode + index)
                                                 : std::uint16_t{0};
}

std::uint16_t GKeyCodeForSlot(KeySlot slot) {
    for (const Bank& bank : kBanks) {
        if (slot >= bank.firstSlot && slot < bank.firstSlot + kGKeysPerBank) {
            // Slot 270 lies in bank B, 5 past 265, so its code is 0x1301 + 5 = 0x1306.
            return static_cast<std::uint16_t>(bank.firstCode + (slot - bank.firstSlot));
        }
    }
    return 0;
}

}  // namespace tessarin
