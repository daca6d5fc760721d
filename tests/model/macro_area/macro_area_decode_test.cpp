/*
 * Checks that macro areas are read back into macro blocks, first from the encoder's own output and
 * then from hand-built bytes. The round trip shows what an area preserves and what the decoder
 * sets itself, such as the macro numbers. The malformed cases show the rule for damaged input:
 * whatever lies wholly inside the area is decoded, and the rest is dropped or cut short. Default
 * names come from the language text, so the fixture fixes the locale and the paths before a test
 * body runs.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "common/text.h"
#include "model/macro_area/area_bytes.h"
#include "model/macro_area/macro_area.h"
#include "presentation/language/language.h"
#include "support/scoped_app_paths.h"

namespace tessarin {
namespace {

using testing::AreaBytes;
using testing::SetBlockName;
using testing::ZeroBlocks;

class DecodeMacroAreaTest : public ::testing::Test {
  protected:
    void SetUp() override { setenv("LC_ALL", "C", 1); }

    // Takes the prefix from the same language text as the decoder's result is compared with, so
    // the expectation does not depend on its wording. The digits are ASCII, so each can be widened
    // to one UTF-16 unit.
    static std::u16string DefaultName(int number) {
        std::string digits = std::to_string(number);
        return LangText("MACRO_NEW_PREFIX") + std::u16string(digits.begin(), digits.end());
    }

    testing::ScopedAppPaths paths_;
};

// Reads up to the first zero, so the block's name must be terminated.
std::u16string NameOf(const MacroBlock& block) {
    return std::u16string(block.name);
}

TEST_F(DecodeMacroAreaTest, RoundTripKeepsNamesLoopsAndActionsAndNumbersTheMacros) {
    struct Source {
        std::u16string name;
        std::uint8_t loopCount;
        std::vector<MacroAction> actions;
    };
    // The delays cover the losses of the format: 9 ms is under one 10 ms unit and becomes 0, 15
    // becomes 10, and 50,000 is over the limit and becomes 40,950. The keys cover ordinary,
    // modifier, mouse, wheel and system records.
    const std::vector<Source> sources = {
        {u"Greeting", 1, {{12'345, 0x02A, 0}, {9, 0x023, 0}, {15, 0x023, 1}, {0, 0x02A, 1}}},
        {u"Clicks \u00E9\u4E2D",
         255,
         {{40'000, 0x171, 0}, {50'000, 0x171, 1}, {10, 0x161, 0}, {10, 0x162, 0}}},
        {u"Empty", 0, {}},
        {u"Power", 7, {{100, 0x15E, 0}, {100, 0x15E, 1}, {0, 0x11D, 0}, {0, 0x15C, 1}}},
    };
    std::vector<MacroBlock> macros = ZeroBlocks(sources.size());
    for (std::size_t i = 0; i < sources.size(); ++i) {
        SetBlockName(macros[i], sources[i].name);
        macros[i].loopCount = sources[i].loopCount;
        // The id, the new flag and the repeat mode do not survive the trip. They are set to values
        // other than the expected ones, so 40 + i must come back as i + 1.
        macros[i].macroId = static_cast<std::uint16_t>(40 + i);
        macros[i].newFlag = 1;
        macros[i].repeatMode = kRepeatUntilKeyDown;
        macros[i].actionCount = static_cast<std::uint16_t>(sources[i].actions.size());
        std::copy(sources[i].actions.begin(), sources[i].actions.end(), macros[i].actions);
    }
    // The size has to be that of the form with names, because the encoder refuses an area that is
    // too small for the chosen form.
    std::vector<std::uint8_t> area(MacroAreaSizes(macros).withNames);
    ASSERT_TRUE(EncodeMacroArea(macros, area, true));

    std::vector<MacroBlock> decoded = ZeroBlocks(sources.size());
    ASSERT_EQ(DecodeMacroArea(area, decoded), sources.size());
    for (std::size_t i = 0; i < sources.size(); ++i) {
        SCOPED_TRACE(Utf8FromUtf16(sources[i].name));
        const MacroBlock& block = decoded[i];
        EXPECT_EQ(NameOf(block), sources[i].name);
        EXPECT_EQ(block.loopCount, sources[i].loopCount);
        EXPECT_EQ(block.macroId, i + 1);
        EXPECT_EQ(block.newFlag, 0);
        EXPECT_EQ(block.repeatMode, kPlayOnce);
        ASSERT_EQ(block.actionCount, sources[i].actions.size());
        for (std::size_t a = 0; a < sources[i].actions.size(); ++a) {
            const MacroAction& source = sources[i].actions[a];
            // Integer division drops the part below 10 ms, then the cap applies: 4,095 units of 10
            // ms are 40,950 ms.
            std::uint32_t delay = std::min<std::uint32_t>(source.delay / 10 * 10, 40'950);
            EXPECT_EQ(block.actions[a].delay, delay) << "action " << a;
            EXPECT_EQ(block.actions[a].keyId, source.keyId) << "action " << a;
            EXPECT_EQ(block.actions[a].release, source.release) << "action " << a;
        }
    }
    // A plain number backs up the formula above: 12,345 / 10 * 10 = 12,340.
    EXPECT_EQ(decoded[0].actions[0].delay, 12'340u);
}

TEST_F(DecodeMacroAreaTest, AreaWithoutNamesGivesTheNewMacroPrefixAndNumbers) {
    std::vector<MacroBlock> macros = ZeroBlocks(3);
    for (MacroBlock& macro : macros) {
        // This name must not show up again, since the form without names leaves it out.
        SetBlockName(macro, u"dropped");
    }
    std::vector<std::uint8_t> area(MacroAreaSizes(macros).withoutNames);
    ASSERT_TRUE(EncodeMacroArea(macros, area, false));

    std::vector<MacroBlock> decoded = ZeroBlocks(3);
    ASSERT_EQ(DecodeMacroArea(area, decoded), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(NameOf(decoded[i]), DefaultName(i + 1));
    }
}

TEST_F(DecodeMacroAreaTest, ReadsEveryClassOfActionRecord) {
    AreaBytes area;
    // The only record starts at 18, after the 16-byte header and one 2-byte offset. The size of 0
    // is a placeholder until SizeToLength.
    area.Header(0, 1, 0).U16(18).Record(6, 2, 0);
    area.Action(4095, 3, true, 0xE9, 0x00);  // consumer volume up
    area.Action(1, 4, false, 0x82, 0x00);    // system sleep
    area.Action(0, 2, true, 0x01, 0x60);     // modifier bits: the lowest, right Shift
    area.Action(0, 1, true, 0x05, 0xFF);     // wheel down
    area.Action(0, 6, true, 0xA2, 18);       // G key
    area.Action(0, 7, false, 0x12, 0x34);    // no class the keyboard defines
    area.SizeToLength();

    std::vector<MacroBlock> decoded = ZeroBlocks(1);
    ASSERT_EQ(DecodeMacroArea(area.bytes(), decoded), 1u);
    // An action of an unknown class is kept with key id 0, along with its delay and release flag,
    // so the count stays 6 and later actions would not shift. The longest delay, 4,095 units,
    // gives 40,950 ms.
    const MacroAction expected[] = {
        {40'950, 0x130, 0}, {10, 0x15F, 1}, {0, 0x036, 0},
        {0, 0x162, 0},      {0, 0x211, 0},  {0, 0x000, 1},
    };
    ASSERT_EQ(decoded[0].actionCount, 6);
    for (std::size_t a = 0; a < 6; ++a) {
        EXPECT_EQ(decoded[0].actions[a].delay, expected[a].delay) << a;
        EXPECT_EQ(decoded[0].actions[a].keyId, expected[a].keyId) << a;
        EXPECT_EQ(decoded[0].actions[a].release, expected[a].release) << a;
    }
}

// The header and two offsets take 16 + 4 = 20 bytes, and the first record takes 4 + 4 + 2 = 10, so
// 30 is the correct second offset. The area ends at 30 + 4 + 2 = 36. Other offsets damage the
// second macro only.
AreaBytes TwoMacroArea(std::uint16_t secondOffset) {
    AreaBytes area;
    area.Header(0, 2, 1)
        .U16(20)
        .U16(secondOffset)
        .Record(1, 1, 1)
        .Action(5, 2, true, 2, 4)
        .Name(u"A");
    area.Record(0, 2, 1).Name(u"B").SizeToLength();
    return area;
}

// The name follows all the written actions, so it is found only by stepping over the full recorded
// count, even when fewer actions are kept. The length field is one byte, so the name may have at
// most 255 units.
AreaBytes ManyActionsArea(std::uint16_t actionCount, std::u16string_view name) {
    AreaBytes area;
    area.Header(0, 1, 1).U16(18).Record(actionCount, 0, static_cast<std::uint8_t>(name.size()));
    for (std::uint16_t a = 0; a < actionCount; ++a) {
        area.Action(1, 2, true, 2, 4);
    }
    area.Name(name).SizeToLength();
    return area;
}

TEST_F(DecodeMacroAreaTest, MalformedAreasDecodeOnlyWhatLiesInside) {
    // The destination field is the number of blocks handed to the decoder. The expected return
    // value is the length of actionCounts.
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        std::size_t destination;
        std::vector<std::uint16_t> actionCounts;  // one per decoded macro
        std::vector<std::u16string> names;        // empty: the default name
    };
    const std::u16string y249(249, u'y');
    std::vector<std::uint8_t> shortHeader = AreaBytes().Header(16, 0, 0).bytes();
    // 15 bytes are left, one less than a header.
    shortHeader.pop_back();
    std::vector<std::uint8_t> wrongMagic = TwoMacroArea(30).bytes();
    // Swaps the two magic bytes, so the little-endian field reads 0xAA55 and not 0x55AA.
    wrongMagic[0] = 0x55;
    wrongMagic[1] = 0xAA;
    // The record head ends at 22 and the first action at 26. The size field says 26, so the second
    // action must be ignored although its bytes are present.
    std::vector<std::uint8_t> sizeFieldCutsActions = AreaBytes()
                                                         .Header(26, 1, 0)
                                                         .U16(18)
                                                         .Record(2, 0, 0)
                                                         .Action(1, 2, true, 2, 4)
                                                         .Action(1, 2, true, 2, 5)
                                                         .bytes();
    std::vector<std::uint8_t> tinySizeField = TwoMacroArea(30).bytes();
    // A size of 3 cannot even cover the 16-byte header, so no macro may be decoded.
    tinySizeField[2] = 3;
    tinySizeField[3] = 0;

    // A few rows need their numbers. An offset of 33 leaves 3 of the 36 bytes, too few for a
    // 4-byte record head. With 100 actions announced and 3 present, the name would start beyond
    // the area, so the default name is used. A count of 0xFFFF would need an offset table of
    // 131,070 bytes, so the offset 18 points into that table and nothing is decoded.
    const std::vector<Case> cases = {
        {"empty", {}, 1, {}, {}},
        {"shorter than the header", shortHeader, 1, {}, {}},
        {"wrong magic", wrongMagic, 2, {}, {}},
        {"well formed", TwoMacroArea(30).bytes(), 2, {1, 0}, {u"A", u"B"}},
        {"no room in the destination", TwoMacroArea(30).bytes(), 0, {}, {}},
        {"count above the destination", TwoMacroArea(30).bytes(), 1, {1}, {u"A"}},
        {"offset past the area", TwoMacroArea(0x4000).bytes(), 2, {1}, {u"A"}},
        {"record head cut off", TwoMacroArea(33).bytes(), 2, {1}, {u"A"}},
        {"offset into the offset table", TwoMacroArea(18).bytes(), 2, {1}, {u"A"}},
        {"offset into the header", TwoMacroArea(2).bytes(), 2, {1}, {u"A"}},
        {"actions past the area",
         AreaBytes()
             .Header(0, 1, 1)
             .U16(18)
             .Record(100, 0, 5)
             .Action(1, 2, true, 2, 4)
             .Action(1, 2, true, 2, 4)
             .Action(1, 2, true, 2, 4)
             .SizeToLength()
             .bytes(),
         1,
         {3},
         {u""}},
        {"more than 2,000 actions", ManyActionsArea(2001, u"Hi").bytes(), 1, {2000}, {u"Hi"}},
        {"name longer than 249 units",
         ManyActionsArea(0, std::u16string(255, u'y')).bytes(),
         1,
         {0},
         {y249}},
        {"name cut off",
         AreaBytes().Header(0, 1, 1).U16(18).Record(0, 0, 10).Name(u"abc").SizeToLength().bytes(),
         1,
         {0},
         {u"abc"}},
        {"name starting with a terminator",
         AreaBytes()
             .Header(0, 1, 1)
             .U16(18)
             .Record(0, 0, 2)
             .Name(std::u16string(u"\0a", 2))
             .SizeToLength()
             .bytes(),
         1,
         {0},
         {u""}},
        {"size field shorter than the bytes", sizeFieldCutsActions, 1, {1}, {u""}},
        {"size field inside the header", tinySizeField, 2, {}, {}},
        {"count far beyond the area",
         AreaBytes().Header(0, 0xFFFF, 0).U16(18).U16(18).SizeToLength().bytes(),
         100,
         {},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<MacroBlock> decoded = ZeroBlocks(c.destination);
        std::size_t count = DecodeMacroArea(c.bytes, decoded);
        // Has to stop the case on a mismatch, because the count is used below as the limit for
        // indexing both expectation lists.
        ASSERT_EQ(count, c.actionCounts.size());
        for (std::size_t i = 0; i < count; ++i) {
            EXPECT_EQ(decoded[i].actionCount, c.actionCounts[i]);
            EXPECT_EQ(decoded[i].macroId, i + 1);
            std::u16string expected =
                c.names[i].empty() ? DefaultName(static_cast<int>(i + 1)) : c.names[i];
            EXPECT_EQ(NameOf(decoded[i]), expected);
            // Must hold even for the name of 255 units, which is cut to 249, or reading the name
            // would run past the array.
            EXPECT_EQ(decoded[i].name[kMacroNameUnits - 1], u'\0');
        }
    }
}

}  // namespace
}  // namespace tessarin
