/*
 * Checks the exact bytes that macro blocks encode to, and the sizes that callers need to provide
 * for them. Most tests let MacroAreaSizes choose the buffer length and compare the result with
 * bytes written by AreaBytes, so the two functions are tested against each other. The rest cover
 * the limits: long delays, long names, oversized action counts, and areas that are too small or
 * too large. A refused call must leave the area untouched.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "model/keys/key_identity.h"
#include "model/macro_area/area_bytes.h"
#include "model/macro_area/macro_area.h"

namespace tessarin {
namespace {

using testing::AreaBytes;
using testing::SetBlockName;
using testing::ZeroBlocks;

// The buffer starts out as zeros because the encoder leaves header bytes 8 to 15 alone, while
// AreaBytes::Header writes zeros there. The check inside is an EXPECT since a gtest ASSERT cannot
// be used in a function that returns a value.
std::vector<std::uint8_t> Encode(const std::vector<MacroBlock>& macros, bool withNames) {
    MacroAreaSize sizes = MacroAreaSizes(macros);
    std::vector<std::uint8_t> area(withNames ? sizes.withNames : sizes.withoutNames, 0);
    EXPECT_TRUE(EncodeMacroArea(macros, area, withNames));
    return area;
}

TEST(EncodeMacroArea, EmptyStoreIsAHeaderWithCountZero) {
    // With no macros there is no offset table either, so 16 bytes are the whole area. The names
    // flag is still set.
    std::vector<std::uint8_t> area = Encode({}, true);
    EXPECT_EQ(area, AreaBytes().Header(16, 0, 1).bytes());
}

TEST(EncodeMacroArea, MacroWithoutActionsIsAFourByteRecordAndItsName) {
    std::vector<MacroBlock> macros = ZeroBlocks(1);
    macros[0].loopCount = 3;
    SetBlockName(macros[0], u"Go");

    // The record starts at 16 + 2 = 18 and its head ends at 22. Two name units of 2 bytes each
    // bring the total to 26. Without names the area ends at 22 and the length field is 0.
    EXPECT_EQ(Encode(macros, true),
              AreaBytes().Header(26, 1, 1).U16(18).Record(0, 3, 2).Name(u"Go").bytes());
    EXPECT_EQ(Encode(macros, false), AreaBytes().Header(22, 1, 0).U16(18).Record(0, 3, 0).bytes());
}

TEST(EncodeMacroArea, RecordsFollowEachOtherAfterTheOffsetTable) {
    std::vector<MacroBlock> macros = ZeroBlocks(2);
    SetBlockName(macros[0], u"A");
    macros[0].actionCount = 1;
    macros[0].actions[0] = {.delay = 12'345, .keyId = 0x02A, .release = 0};
    SetBlockName(macros[1], u"BC");
    macros[1].actionCount = 1;
    macros[1].actions[0] = {.delay = 0, .keyId = 0x02A, .release = 1};
    macros[1].loopCount = 255;

    // 12,345 ms goes as 1,234 units; left Shift is the modifier bit 0x02; only the press sets
    // bit 15.
    AreaBytes expected;
    // The first record starts at 16 + 2 * 2 = 20 and takes 4 + 4 + 2 = 10 bytes, so the second
    // starts at 30. That one takes 4 + 4 + 4 = 12, which ends the area at 42.
    expected.Header(42, 2, 1).U16(20).U16(30);
    expected.Record(1, 0, 1).Action(1234, 2, true, 0x01, 0x02).Name(u"A");
    expected.Record(1, 255, 2).Action(0, 2, false, 0x01, 0x02).Name(u"BC");
    EXPECT_EQ(Encode(macros, true), expected.bytes());
}

TEST(EncodeMacroArea, KeysBecomeActionRecordsByTheirUsage) {
    // The expected bytes after the delay. A modifier goes as a bit under sub-class 1, an ordinary
    // key as its usage under sub-class 2, and a system key has the usage in the sub-class byte.
    struct Case {
        KeyId key;
        std::uint8_t deviceClass, subClass, code;
    };
    // clang-format off
    const Case cases[] = {
        {0x01D, 2, 0x01, 0x01},
        {0x02A, 2, 0x01, 0x02},
        {0x038, 2, 0x01, 0x04},
        {0x15B, 2, 0x01, 0x08},
        {0x11D, 2, 0x01, 0x10},
        {0x036, 2, 0x01, 0x20},
        {0x138, 2, 0x01, 0x40},
        {0x15C, 2, 0x01, 0x80},
        {0x01E, 2, 0x02, 0x04},  // A
        {0x145, 2, 0x02, 0x53},  // Num Lock
        {0x120, 2, 0x02, 0xCD},  // mute keeps its keyboard-page code
        {0x15E, 4, 0x81, 0x00},  // power
        {0x163, 4, 0x83, 0x00},  // wake
        {0x171, 1, 0x01, 0x01},
        {0x172, 1, 0x01, 0x02},
        {0x173, 1, 0x01, 0x04},
        {0x161, 1, 0x05, 0x01},
        {0x162, 1, 0x05, 0xFF},
        {0x064, 0, 0x00, 0x00},  // a described key without a device code
        {0x200, 0, 0x00, 0x00},  // G keys have no usage
        {0xFFFF, 0, 0x00, 0x00},
        {0x000, 0, 0x00, 0x00},
    };
    // clang-format on
    for (const Case& c : cases) {
        std::vector<MacroBlock> macros = ZeroBlocks(1);
        macros[0].actionCount = 1;
        macros[0].actions[0] = {.delay = 0, .keyId = c.key, .release = 0};
        // One action without a name makes 16 + 2 + 4 + 4 = 26 bytes. A key without a device record
        // still fills its action with class 0, so the size and the press bit do not depend on the
        // key.
        std::vector<std::uint8_t> expected = AreaBytes()
                                                 .Header(26, 1, 0)
                                                 .U16(18)
                                                 .Record(1, 0, 0)
                                                 .Action(0, c.deviceClass, true, c.subClass, c.code)
                                                 .bytes();
        EXPECT_EQ(Encode(macros, false), expected) << "key id " << c.key;
    }
}

TEST(EncodeMacroArea, LongDelaysStayAtTheLongestTheFieldHolds) {
    struct Case {
        std::uint32_t delay;
        std::uint16_t units;
    };
    // 40,960 ms would be 4,096 units, which needs bit 12 and so would change the class. Cutting
    // off the upper bits would turn it into 0, so the value has to be capped. 81,910 ms is 8,191
    // units, where cutting and capping happen to agree.
    const Case cases[] = {
        {9, 0},          {40'000, 4'000},    {40'959, 4'095},     {40'960, 4'095},
        {81'910, 4'095}, {1'000'000, 4'095}, {0xFFFFFFFF, 4'095},
    };
    for (const Case& c : cases) {
        std::vector<MacroBlock> macros = ZeroBlocks(1);
        macros[0].actionCount = 1;
        macros[0].actions[0] = {.delay = c.delay, .keyId = 0x01E, .release = 1};
        std::vector<std::uint8_t> expected = AreaBytes()
                                                 .Header(26, 1, 0)
                                                 .U16(18)
                                                 .Record(1, 0, 0)
                                                 .Action(c.units, 2, false, 0x02, 0x04)
                                                 .bytes();
        EXPECT_EQ(Encode(macros, false), expected) << "delay " << c.delay;
    }
}

TEST(EncodeMacroArea, NameLengthCountsUnitsUpToTheTerminatorAtMost249) {
    std::vector<MacroBlock> macros = ZeroBlocks(3);
    SetBlockName(macros[0], u"ab\0cd");  // stops at the first zero
    std::fill(std::begin(macros[1].name), std::end(macros[1].name), u'x');  // no terminator
    // macros[2] has an empty name.

    std::vector<std::uint8_t> area = Encode(macros, true);
    AreaBytes expected;
    // The offsets follow from the name lengths: 16 + 3 * 2 = 22, then 22 + 4 + 2 * 2 = 30, then 30
    // + 4 + 249 * 2 = 532. The empty name adds only its 4-byte head, which gives 536.
    expected.Header(536, 3, 1).U16(22).U16(30).U16(532);
    expected.Record(0, 0, 2).Name(u"ab");
    expected.Record(0, 0, 249).Name(std::u16string(249, u'x'));
    expected.Record(0, 0, 0);
    EXPECT_EQ(area, expected.bytes());
}

TEST(MacroAreaSizes, CountsHeaderOffsetsRecordsAndNames) {
    EXPECT_EQ(MacroAreaSizes({}).withNames, 16u);
    EXPECT_EQ(MacroAreaSizes({}).withoutNames, 16u);

    std::vector<MacroBlock> macros = ZeroBlocks(2);
    macros[0].actionCount = 2000;
    SetBlockName(macros[0], u"Twelve chars");
    macros[1].actionCount = 3;
    MacroAreaSize sizes = MacroAreaSizes(macros);
    // Each macro costs 2 bytes of offset, a 4-byte head and 4 bytes per action. Names add 2 bytes
    // per unit, so twelve characters make the difference of 24.
    EXPECT_EQ(sizes.withoutNames, 16u + 4 + (4 + 8000) + (4 + 12));
    EXPECT_EQ(sizes.withNames, sizes.withoutNames + 24);
}

TEST(MacroAreaSizes, ActionCountsBeyondTheBlockCountAsTheBlockHolds) {
    std::vector<MacroBlock> macros = ZeroBlocks(1);
    // The count must be limited to the 2,000 actions of a block before it is multiplied, otherwise
    // the size would cover actions that do not exist.
    macros[0].actionCount = 0xFFFF;
    EXPECT_EQ(MacroAreaSizes(macros).withoutNames, 16u + 2 + 4 + 4 * 2000);
}

TEST(EncodeMacroArea, RefusesAnAreaTooSmallForTheChosenFormAndWritesNothing) {
    std::vector<MacroBlock> macros = ZeroBlocks(1);
    SetBlockName(macros[0], u"Name");
    MacroAreaSize sizes = MacroAreaSizes(macros);

    // The form with names needs 18 + 4 + 4 * 2 = 30 bytes, so 29 is one short but still enough for
    // the 22 bytes without names. The fill value makes a stray write visible.
    std::vector<std::uint8_t> area(sizes.withNames - 1, 0xEE);
    EXPECT_FALSE(EncodeMacroArea(macros, area, true));
    EXPECT_TRUE(std::ranges::all_of(area, [](std::uint8_t b) { return b == 0xEE; }));
    // The same bytes hold the form without names.
    EXPECT_TRUE(EncodeMacroArea(macros, area, false));
}

TEST(EncodeMacroArea, RefusesWhatTheSizeFieldCannotHold) {
    // 0x10000 is one more than the 16-bit size field can express. An empty store needs only 16
    // bytes, but the field records the length of the whole area, so the call must fail.
    std::vector<std::uint8_t> area(0x10000, 0xEE);
    EXPECT_FALSE(EncodeMacroArea({}, area, true));
    EXPECT_TRUE(std::ranges::all_of(area, [](std::uint8_t b) { return b == 0xEE; }));
}

TEST(EncodeMacroArea, LeavesHeaderBytes8To15AndZeroesTheUnusedTail) {
    // The area is 4 bytes longer than the empty store needs. The size field must say 20, the
    // length of the area, and not 16.
    std::vector<std::uint8_t> area(20, 0xEE);
    ASSERT_TRUE(EncodeMacroArea({}, area, false));
    // Written field by field because Header would put zeros into bytes 8 to 15, where the old 0xEE
    // has to remain.
    std::vector<std::uint8_t> expected = AreaBytes().U16(0x55AA).U16(20).U16(0).U16(0).bytes();
    expected.insert(expected.end(), 8, 0xEE);
    expected.insert(expected.end(), 4, 0x00);
    EXPECT_EQ(area, expected);
}

}  // namespace
}  // namespace tessarin
