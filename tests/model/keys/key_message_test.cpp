#include <gtest/gtest.h>

#include "model/keys/key_description_table.h"
#include "model/keys/key_identity.h"
#include "model/keys/vk_table.h"

namespace tessarin {
namespace {

constexpr std::uint32_t Flags(std::uint32_t scanCode, bool extended = false) {
    return scanCode << 16 | (extended ? 1u << 24 : 0u);
}

TEST(VirtualKey, ToKeyId) {
    struct Case {
        std::uint8_t virtualKey;
        KeyId id;
    };
    const Case cases[] = {
        {'A', 0x01E},
        {'0', 0x00B},
        {0x7B, 0x058},
        {0x13, 0x045},
        {0x03, 0x146},
        {0x10, 0x02A},
        {0x11, 0x01D},
        {0x12, 0x038},  // generic modifiers: the left key
        {0x2C, 0x137},  // Print Screen, not Sys Req
        {0x0D, 0x01C},  // Enter before Num Enter
        {0xA1, 0x036},  // right Shift: the first row
        {0x24, 0x147},  // Home, not the keypad's alternate
        {0x90, 0x145},
        {0x7C, 0x064},
        {0xE9, 0x071},
        {0x5F, 0x15F},
        {0xD1, 0x161},
        // mouse buttons and the codes of key-less functions
        {0x01, 0},
        {0x02, 0},
        {0x04, 0},
        {0xFF, 0},
        {0x88, 0},
        {0x8C, 0},
        {0x97, 0},
        {0x9F, 0},
        {0x00, 0},
        {0x07, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KeyIdFromVk(c.virtualKey), c.id) << std::hex << int{c.virtualKey};
    }
}

TEST(VirtualKey, MediaCodesGiveTheMediaKeys) {
    const std::pair<std::uint8_t, KeyId> media[] = {
        {0xA6, 0x16A}, {0xA7, 0x169}, {0xA8, 0x167}, {0xA9, 0x168}, {0xAA, 0x165}, {0xAB, 0x166},
        {0xAC, 0x132}, {0xAD, 0x120}, {0xAE, 0x12E}, {0xAF, 0x130}, {0xB0, 0x119}, {0xB1, 0x110},
        {0xB2, 0x124}, {0xB3, 0x122}, {0xB4, 0x16C}, {0xB5, 0x16D}, {0xB6, 0x16B}, {0xB7, 0x121},
    };
    for (const auto& [virtualKey, id] : media) {
        EXPECT_EQ(KeyIdFromVk(virtualKey), id) << std::hex << int{virtualKey};
    }
}

TEST(VirtualKey, TableEntriesPointAtRowsWithThatCode) {
    for (std::size_t virtualKey = 0; virtualKey < 256; ++virtualKey) {
        const KeySlot slot = VkTable()[virtualKey];
        if (slot == 0 || (virtualKey >= 0x10 && virtualKey <= 0x12)) {
            continue;
        }
        EXPECT_EQ(KeyDescriptionTable()[slot].virtualKey, virtualKey) << virtualKey;
    }
}

TEST(KeyMessage, ScanCodeWinsWhereItAgrees) {
    struct Case {
        std::uint32_t virtualKey;
        std::uint32_t flags;
        KeyId id;
    };
    const Case cases[] = {
        {0x90, Flags(0x45, true), 0x145},  // Num Lock
        {0x13, Flags(0x45), 0x045},        // Pause
        {0x10, Flags(0x36), 0x036},        // right Shift, whatever the virtual key
        {0x00, Flags(0x36), 0x036},
        {0x10, Flags(0), 0x02A},  // no scan code: the virtual key decides
        {'A', Flags(0), 0x01E},
        {0xFF, Flags(0x70), 0x070},  // no virtual key: the scan code decides
        {0xFF, Flags(0x1C, true), 0x11C},
        {0x24, Flags(0x47), 0x047},        // Num 7 with Num Lock off (alternate code)
        {0x24, Flags(0x47, true), 0x147},  // Home
        {0x0D, Flags(0x1C, true), 0x11C},  // Num Enter
        {0x2C, Flags(0x54), 0x054},        // Sys Req
        {0x2C, Flags(0x37, true), 0x137},  // Print Screen
        {0x11, Flags(0x1D, true), 0x11D},  // generic Control from the right key
        {0x12, Flags(0x38, true), 0x138},  // generic Alt from the right key
        {0x10, Flags(0x2A), 0x02A},
        {'A', Flags(0x10), 0x01E},  // a layout moved A onto Q's key: the virtual key decides
        {0x26, Flags(0x1E), 0x148},
        {0x141, Flags(0x1E), 0},  // past the virtual-key range
        {0x141, Flags(0), 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KeyIdFromKeyMessage(c.virtualKey, c.flags), c.id)
            << std::hex << c.virtualKey << " " << c.flags;
    }
}

TEST(KeyMessage, IgnoresFlagBitsAroundTheScanCode) {
    // Repeat count, context, previous-state and transition bits.
    const std::uint32_t noise = 0xFFFF | 1u << 29 | 1u << 30 | 1u << 31;
    EXPECT_EQ(KeyIdFromKeyMessage(0x90, Flags(0x45, true) | noise), 0x145);
    EXPECT_EQ(KeyIdFromKeyMessage(0x13, Flags(0x45) | noise), 0x045);
}

}  // namespace
}  // namespace tessarin
