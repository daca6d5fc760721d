/*
 * Checks the table that ties a key button's control id to a key id and an LED index, and two
 * lookups that go with it. Positions 0 to 103 must hold keys from the key choice list and
 * positions 104 to 107 the media keys, so the order of the table matters here.
 */
#include <gtest/gtest.h>

#include <set>

#include "model/keys/key_button_table.h"
#include "model/keys/key_description_table.h"
#include "model/keys/key_identity.h"

namespace tessarin {
namespace {

TEST(KeyButtonTable, ButtonsAreDistinctNamedKeys) {
    std::set<int> controls;
    std::set<std::uint8_t> leds;
    std::set<KeySlot> slots;
    for (const KeyButton& button : KeyButtonTable()) {
        SCOPED_TRACE(button.controlId);
        controls.insert(button.controlId);
        leds.insert(button.ledIndex);
        const KeySlot slot = SlotFromKeyId(button.keyId);
        slots.insert(slot);
        // An ASSERT, because the slot indexes the description table on the next line.
        ASSERT_LT(slot, kDescribedSlotCount);
        EXPECT_FALSE(KeyDescriptionTable()[slot].nameKey.empty());
    }
    // A duplicate would leave its set smaller than the button count, so equal sizes prove that no
    // control, LED or slot is used twice.
    EXPECT_EQ(controls.size(), kKeyButtonCount);
    EXPECT_EQ(leds.size(), kKeyButtonCount);
    EXPECT_EQ(slots.size(), kKeyButtonCount);
}

TEST(KeyButtonTable, KeyboardButtonsAreOfferedKeysAndTheLastFourAreMedia) {
    const auto& buttons = KeyButtonTable();
    for (std::size_t i = 0; i < 104; ++i) {
        EXPECT_LT(ListPositionFromKeyId(buttons[i].keyId), kOfferedKeyCount) << i;
        EXPECT_FALSE(IsMediaKey(buttons[i].keyId)) << i;
    }
    // Slot-form ids of 0x16D, 0x12E, 0x130 and 0x120.
    const KeyId media[] = {0x16D, 0x12E, 0x130, 0x120};
    // Compared by slot, so two id forms of the same key count as equal.
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(SlotFromKeyId(buttons[104 + i].keyId), SlotFromKeyId(media[i])) << i;
    }
}

TEST(KeyButtonTable, LedIndexFromControl) {
    struct Case {
        int controlId;
        std::uint8_t led;
    };
    const Case cases[] = {
        {1058, 11},                                                       // first button, A
        {1022, 0},                                                        // Esc has LED 0
        {1081, 108}, {1120, 157}, {1118, 164}, {1119, 165}, {1214, 160},  // last button
        {1174, 0},                                                        // Fn is no key button
        {1000, 0},                                                        // nor are the G keys
        {0, 0},      {-1, 0},
    };
    // 0 is both the LED of Esc and the answer for a control that is no key button, so the result
    // alone cannot tell them apart.
    for (const Case& c : cases) {
        EXPECT_EQ(LedIndexFromControl(c.controlId), c.led) << c.controlId;
    }
}

TEST(SingleEventKeys, AreSysReqPrintScreenAndTheTwoKoreanKeys) {
    for (KeyId id = 0; id < 0x300; ++id) {
        // The whole id counts: 0x137 is in the set, while 0x037 and 0x237 are not.
        const bool expected = id == 0x054 || id == 0x071 || id == 0x072 || id == 0x137;
        EXPECT_EQ(IsSingleEventKey(id), expected) << std::hex << id;
    }
}

}  // namespace
}  // namespace tessarin
