/*
 * Feeds texts to ParseSkinRect and checks the four numbers, then the conversion to a QRect.
 */
#include "presentation/skin/skin_rect.h"

#include <gtest/gtest.h>

#include <string>

#include "common/text.h"

namespace tessarin {
namespace {

TEST(ParseSkinRect, ReadsLikeScanfAndKeepsOneForWhatIsNotRead) {
    struct Case {
        std::u16string value;
        SkinRect expected;
    };
    // Reading stops at the first mismatch and the rest stay 1: the space before the comma ends the
    // fourth case after 10, and the number too large for an int also loses the 7 and 8 behind it.
    const Case cases[] = {
        {u"10,20,30,40", {10, 20, 30, 40}},
        {u" 10, -20,+30,40,x", {10, -20, 30, 40}},
        {u"10,20", {10, 20, 1, 1}},
        {u"10 ,20,30,40", {10, 1, 1, 1}},
        {u"", {1, 1, 1, 1}},
        {u"abc", {1, 1, 1, 1}},
        {u"5,99999999999,7,8", {5, 1, 1, 1}},
        {u"-2147483648,2147483647,0,0", {-2147483648, 2147483647, 0, 0}},
    };
    for (const Case& c : cases) {
        const SkinRect rect = ParseSkinRect(c.value);
        EXPECT_EQ(rect, c.expected) << Utf8FromUtf16(c.value);
    }
}

TEST(ParseSkinRect, NegativeSizeGivesAnEmptyWidgetRect) {
    EXPECT_EQ(ToQRect({5, 6, -3, 4}), QRect(5, 6, 0, 4));
}

}  // namespace
}  // namespace tessarin
