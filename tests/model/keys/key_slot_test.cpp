/*
 * Pins the arithmetic between key ids and slots, in both directions, and the slots, ids and codes
 * of the two G key banks. The tests walk tables of hand-written numbers, with rows at the edges of
 * each range. Slot 0 and id 0 stand for no key, so an input outside the ranges is expected to give
 * 0.
 */
#include <gtest/gtest.h>

#include "model/keys/g_key_table.h"
#include "model/keys/key_identity.h"

namespace tessarin {
namespace {

TEST(KeySlot, ConvertsKeyIdsToSlots) {
    struct Case {
        KeyId id;
        KeySlot slot;
    };
    // An id from 0x100 to 0x17F lands at its low seven bits plus 128: 0x145 has 0x45 = 69, and 69
    // + 128 = 197.
    const Case cases[] = {
        {0x000, 0},   {0x01E, 0x1E}, {0x07F, 127}, {0x100, 128}, {0x145, 197},  // Num Lock
        {0x16D, 237}, {0x0ED, 237},  // slot form of the same key
        {0x17F, 255}, {0x200, 256},  {0x208, 264}, {0x209, 265}, {0x211, 273},
        {0x2FF, 511}, {0x300, 0},  // past the last slot of a layer: no key
        {0xFFFF, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SlotFromKeyId(c.id), c.slot) << std::hex << c.id;
    }
}

TEST(KeySlot, ConvertsDescribedSlotsBackAndNothingElse) {
    struct Case {
        KeySlot slot;
        KeyId id;
    };
    const Case cases[] = {
        {0, 0},       {0x1E, 0x01E}, {127, 0x07F}, {128, 0x100}, {197, 0x145},
        {237, 0x16D}, {255, 0x17F},  {256, 0},  // G keys convert only from key id to slot
        {511, 0},     {0xFFFF, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KeyIdFromSlot(c.slot), c.id) << c.slot;
    }
    // The round trip starts from the slot because ids are not unique: 0x0ED and 0x16D both reach
    // slot 237, and only 0x16D comes back.
    for (KeySlot slot = 0; slot < kDescribedSlotCount; ++slot) {
        EXPECT_EQ(SlotFromKeyId(KeyIdFromSlot(slot)), slot);
    }
}

TEST(GKeys, GiveSlotsIdsAndCodesPerBank) {
    EXPECT_EQ(GKeyControlIds(), (std::array<int, kGKeysPerBank>{1000, 1001, 1002, 1003, 1004, 1140,
                                                                1141, 1142, 1143}));
    struct Case {
        GKeyBank bank;
        std::size_t index;
        KeySlot slot;
        KeyId id;
        std::uint16_t code;
    };
    // Bank B continues right after the nine keys of bank A, so its index 0 is slot 256 + 9 = 265.
    // The low byte of a code is the index plus one.
    const Case cases[] = {
        {GKeyBank::A, 0, 256, 0x200, 0x0301},
        {GKeyBank::A, 8, 264, 0x208, 0x0309},
        {GKeyBank::B, 0, 265, 0x209, 0x1301},
        {GKeyBank::B, 8, 273, 0x211, 0x1309},
        {GKeyBank::B, 9, 0, 0, 0},  // no G10
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        EXPECT_EQ(GKeySlot(c.bank, c.index), c.slot);
        EXPECT_EQ(GKeyId(c.bank, c.index), c.id);
        EXPECT_EQ(GKeyCode(c.bank, c.index), c.code);
        if (c.slot != 0) {
            EXPECT_EQ(SlotFromKeyId(c.id), c.slot);
            EXPECT_EQ(GKeyCodeForSlot(c.slot), c.code);
        }
    }
    // 255 and 274 are the direct neighbours of the G key slots 256 to 273.
    EXPECT_EQ(GKeyCodeForSlot(255), 0);
    EXPECT_EQ(GKeyCodeForSlot(274), 0);
}

}  // namespace
}  // namespace tessarin
