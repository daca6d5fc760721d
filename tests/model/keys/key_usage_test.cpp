/*
 * Checks how key ids translate to usage pairs and to the three-byte device key records, and back
 * again. The two directions are not mirror images: several usages may lead to one key, two pairs
 * of keys share a usage, and mouse usages are produced but not accepted. The tables therefore test
 * each direction on its own, and separate round trips cover the codes that must survive. An id of
 * 0 or an empty pair is the expected answer for input that names no key.
 */
#include <gtest/gtest.h>

#include "model/keys/key_description_table.h"
#include "model/keys/key_identity.h"

namespace tessarin {
namespace {

// A value-initialised pair is the expected result for a key without a usage.
constexpr UsagePair None{};
constexpr UsagePair Keyboard(std::uint16_t usage) {
    return {UsagePage::Keyboard, usage};
}

TEST(Usage, FromKeyId) {
    struct Case {
        KeyId id;
        UsagePair usage;
    };
    // Ids that are in range can still give no usage: 0x064 and 0x176 have a description but no
    // device key code. The slot form 0x0ED must give the same usage as 0x16D.
    const Case cases[] = {
        {0x01E, Keyboard(0x04)},
        {0x120, Keyboard(0xCD)},  // multimedia codes keep page 7 in this direction
        {0x0ED, Keyboard(0xC2)},  // slot form of 0x16D
        {0x17B, Keyboard(0xD4)},
        {0x15E, {UsagePage::GenericDesktop, 0x81}},
        {0x163, {UsagePage::GenericDesktop, 0x83}},
        {0x171, {UsagePage::Mouse, 0xF1}},
        {0x162, {UsagePage::Mouse, 0xF5}},
        {0x176, None},  // described, no device key code
        {0x064, None},
        {0x05A, None},  // empty row
        {0x000, None},
        {0x200, None},  // G keys have no description
    };
    for (const Case& c : cases) {
        const UsagePair usage = UsageFromKeyId(c.id);
        EXPECT_EQ(usage, c.usage) << std::hex << c.id << ": " << static_cast<int>(usage.page) << "/"
                                  << usage.usage;
    }
}

TEST(Usage, ToKeyId) {
    struct Case {
        UsagePair usage;
        KeyId id;
    };
    // Different usages may reach one key: keyboard 0xC2 and consumer 0x183 both give 0x16D, yet
    // 0xC2 on the consumer page gives nothing. Keyboard 0x148 must be refused before it is
    // narrowed to a byte, or its low byte 0x48 would pass for Pause.
    const Case cases[] = {
        {Keyboard(0x04), 0x01E},
        {Keyboard(0x48), 0x045},  // Pause, not Break
        {Keyboard(0xE5), 0x036},  // not 0x136
        {Keyboard(0xC2), 0x16D},  // page 7 takes any code
        {Keyboard(0xF1), 0x171},
        {Keyboard(0x00), 0},
        {Keyboard(0x148), 0},  // not a one-byte code
        {{UsagePage::Consumer, 0x0E9}, 0x130},
        {{UsagePage::Consumer, 0x183}, 0x16D},
        {{UsagePage::Consumer, 0x0B5}, 0x119},
        {{UsagePage::Consumer, 0x0E8}, 0},
        {{UsagePage::Consumer, 0xC2}, 0},
        {{UsagePage::GenericDesktop, 0x81}, 0x15E},
        {{UsagePage::GenericDesktop, 0x83}, 0x163},
        {{UsagePage::GenericDesktop, 0x84}, 0},
        {{UsagePage::GenericDesktop, 0x04}, 0},
        {{UsagePage::Mouse, 0xF1}, 0},  // page 2 is only produced, never taken
        {{UsagePage::None, 0x04}, 0},
        {{static_cast<UsagePage>(9), 0x04}, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KeyIdFromUsage(c.usage), c.id)
            << static_cast<int>(c.usage.page) << "/" << std::hex << c.usage.usage;
    }
}

TEST(Usage, EveryKeyboardAndSystemCodeLeadsBackToItsKey) {
    for (KeySlot slot = 0; slot < kDescribedSlotCount; ++slot) {
        const KeyId id = KeyIdFromSlot(slot);
        const UsagePair usage = UsageFromKeyId(id);
        // Slots without a usage have nothing to convert back, and mouse usages are not accepted by
        // KeyIdFromUsage, so both are skipped.
        if (usage.page != UsagePage::Keyboard && usage.page != UsagePage::GenericDesktop) {
            continue;
        }
        // The two keys that share a code with an earlier one.
        const KeyId expected = id == 0x136 ? 0x036 : id == 0x146 ? 0x045 : id;
        // Where two keys share a code, the one in the lower slot wins: 0x036 is slot 54, while
        // 0x136 is slot 182.
        EXPECT_EQ(KeyIdFromUsage(usage), expected) << std::hex << id;
    }
}

TEST(DeviceKeyRecord, ModifierBits) {
    struct Case {
        std::uint8_t bits;
        KeyId id;
    };
    // With several bits set, the lowest decides: 0x60 is 0x20 and 0x40 together and gives 0x036,
    // and 0xFF falls to bit 0x01.
    const Case cases[] = {
        {0x00, 0},     {0x01, 0x01D}, {0x02, 0x02A}, {0x04, 0x038}, {0x08, 0x15B}, {0x10, 0x11D},
        {0x20, 0x036}, {0x40, 0x138}, {0x80, 0x15C}, {0x60, 0x036}, {0xFF, 0x01D},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KeyIdFromModifierBit(c.bits), c.id) << std::hex << int{c.bits};
    }
}

TEST(DeviceKeyRecord, ToKeyId) {
    struct Case {
        DeviceKeyRecord record;
        KeyId id;
    };
    // The meaning of the last two bytes depends on the class. Classes 3 and 4 join them into one
    // 16-bit usage with the sub-class as low byte, so {4, 0x81, 0x01} is 0x181 and no longer 0x81.
    // Mouse buttons must match one bit exactly, so code 3 gives 0, unlike modifiers, where the
    // lowest bit is taken. A G key code is one-based: 18 gives 0x200 + 17 = 0x211.
    const Case cases[] = {
        {{1, 1, 1}, 0x171},       {{1, 1, 2}, 0x172},
        {{1, 1, 4}, 0x173},       {{1, 1, 3}, 0},
        {{1, 5, 0x01}, 0x161},    {{1, 5, 0xFF}, 0x162},
        {{1, 5, 0x02}, 0},        {{1, 2, 0x01}, 0},
        {{2, 2, 0x04}, 0x01E},    {{2, 2, 0x48}, 0x045},
        {{2, 2, 0x00}, 0},        {{2, 1, 0x60}, 0x036},     // lowest set bit 0x20
        {{2, 7, 0x01}, 0x01D},                               // any other sub-class is a modifier
        {{3, 0xE9, 0x00}, 0x130}, {{3, 0x83, 0x01}, 0x16D},  // 0x183 little-endian
        {{3, 0xE8, 0x00}, 0},     {{4, 0x81, 0x00}, 0x15E},
        {{4, 0x84, 0x00}, 0},     {{4, 0x81, 0x01}, 0},  // 0x181
        {{6, 0xA2, 1}, 0x200},    {{6, 0xA2, 18}, 0x211},
        {{6, 0xA2, 0}, 0},  // codes outside 1-18 name no G key
        {{6, 0xA2, 19}, 0},       {{6, 0xA1, 1}, 0},
        {{5, 1, 1}, 0},           {{0, 2, 0x04}, 0},
        {{7, 2, 0x04}, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KeyIdFromDeviceRecord(c.record), c.id)
            << int{c.record.deviceClass} << "," << int{c.record.subClass} << ","
            << int{c.record.code};
    }
}

TEST(DeviceKeyRecord, ModifiersAndMouseFunctionsByKeyId) {
    struct Case {
        KeyId id;
        DeviceKeyRecord record;
    };
    const Case cases[] = {
        {0x01D, {2, 0x01, 0x01}}, {0x02A, {2, 0x01, 0x02}}, {0x038, {2, 0x01, 0x04}},
        {0x15B, {2, 0x01, 0x08}}, {0x11D, {2, 0x01, 0x10}}, {0x036, {2, 0x01, 0x20}},
        {0x138, {2, 0x01, 0x40}}, {0x15C, {2, 0x01, 0x80}}, {0x171, {1, 0x01, 0x01}},
        {0x172, {1, 0x01, 0x02}}, {0x173, {1, 0x01, 0x04}}, {0x161, {1, 0x05, 0x01}},
        {0x162, {1, 0x05, 0xFF}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ModifierOrMouseRecord(c.id), c.record) << std::hex << c.id;
        // Reading the record back ties both directions together, so a change to one of them alone
        // fails here.
        EXPECT_EQ(KeyIdFromDeviceRecord(c.record), c.id) << std::hex << c.id;
    }
    // Right Shift's second description, ordinary keys and G keys are none of them.
    for (KeyId id : {KeyId{0x136}, KeyId{0x01E}, KeyId{0x200}, KeyId{0}}) {
        // The result must be empty and not a record of zeros, since that is how these ids are told
        // apart from keys that have such a record.
        EXPECT_FALSE(ModifierOrMouseRecord(id).has_value()) << std::hex << id;
    }
}

}  // namespace
}  // namespace tessarin
