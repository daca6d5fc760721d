/*
 * Checks how a key's default record and its current record become a profile assignment. The
 * default, the first argument, picks the slot and, for a G key, the code; the current one picks
 * the action type and its parameter. An empty result means that there is nothing to assign.
 */
#include <gtest/gtest.h>

#include "model/profile/profile_file.h"

namespace tessarin {
namespace {

TEST(KeyActionFromDeviceRecord, ReadsEachClassOfRecord) {
    const DeviceKeyRecord keyA = {2, 2, 0x04};  // the A key: key id 0x01E, slot 30
    struct Case {
        DeviceKeyRecord current;
        std::uint16_t type;
        std::uint32_t parameter;
    };
    // Macro records count from 0 and parameters from 1, so code 4 gives 5, while a function record
    // keeps its number. In the modifier rows 0x60 has bits 5 and 6 set; bit 5 wins and gives
    // 0x036, the same key as usage 0xE5. A changed record that cannot be mapped still gives an
    // assignment, disabled or with key 0.
    const Case cases[] = {
        {{0, 0, 0}, kActionDisabled, 0},
        {{5, 1, 4}, kActionMacro, 5},
        {{5, 2, 0}, kActionStopMacro, 0},
        {{5, 5, 10}, kActionFunction, 10},
        {{5, 3, 1}, kActionDisabled, 0},
        {{3, 0xCD, 0x00}, kActionMedia, 1},  // play/pause
        {{3, 0x2A, 0x02}, kActionMedia, 13},
        {{3, 0xE8, 0x00}, kActionDisabled, 0},  // a usage outside the media table
        {{1, 1, 2}, kActionKey, 0x172},
        {{1, 5, 0xFF}, kActionKey, 0x162},
        {{1, 1, 3}, kActionKey, 0},
        {{2, 2, 0x48}, kActionKey, 0x045},
        {{2, 2, 0xE5}, kActionKey, 0x036},
        {{2, 2, 0x00}, kActionDisabled, 0},
        {{2, 1, 0x02}, kActionKey, 0x02A},
        {{2, 1, 0x60}, kActionKey, 0x036},  // lowest set bit
        {{2, 3, 0x02}, kActionDisabled, 0},
        {{4, 0x81, 0x00}, kActionDisabled, 0},
        {{6, 0xA2, 1}, kActionDisabled, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << int{c.current.deviceClass} << "/"
                                          << int{c.current.subClass} << "/" << int{c.current.code});
        const auto assignment = KeyActionFromDeviceRecord(keyA, c.current);
        ASSERT_TRUE(assignment.has_value());
        EXPECT_EQ(assignment->slot, 0x1E);
        EXPECT_EQ(assignment->action.type, c.type);
        EXPECT_EQ(assignment->action.parameter, c.parameter);
        EXPECT_EQ(assignment->action.code, 0);
    }
}

// Without a difference there is nothing to store, and with a default that names no key there is no
// slot to store it in.
TEST(KeyActionFromDeviceRecord, EqualRecordsAndNamelessDefaultsGiveNothing) {
    EXPECT_FALSE(KeyActionFromDeviceRecord({2, 2, 0x04}, {2, 2, 0x04}).has_value());
    EXPECT_FALSE(KeyActionFromDeviceRecord({0, 0, 0}, {5, 1, 0}).has_value());
    EXPECT_FALSE(KeyActionFromDeviceRecord({2, 2, 0x00}, {5, 1, 0}).has_value());
}

TEST(KeyActionFromDeviceRecord, GKeysKeepTheirCode) {
    const auto g10 = KeyActionFromDeviceRecord({6, 0xA2, 10}, {5, 1, 0});  // G1 of bank B
    ASSERT_TRUE(g10.has_value());
    // G-key slots start at 256 and the record counts from 1: 256 + 10 - 1 = 265.
    EXPECT_EQ(g10->slot, 265);
    EXPECT_EQ(g10->action.type, kActionMacro);
    EXPECT_EQ(g10->action.parameter, 1u);
    EXPECT_EQ(g10->action.code, 0x1301);
}

}  // namespace
}  // namespace tessarin
