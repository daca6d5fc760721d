/*
 * Checks ReadDelayEntry against a table: only empty text is refused, delays are cut to tens, and
 * values above 40000 are capped and flagged.
 */
#include "editors/action_list/delay_entry.h"

#include <gtest/gtest.h>

namespace tessarin {
namespace {

struct DelayCase {
    std::u16string_view text;
    bool accepted;
    bool overLimit;
    std::uint32_t delay;
};

// "39999" gives 39990 without the flag, while "40001" is flagged although it also ends at 40000.
// "-5" counts as over the limit, "-0" as zero, and "12ab" reads its leading 12 and gives 10.
TEST(DelayEntry, TypedDelaysFollowTheLimitAndTheTenMillisecondStep) {
    constexpr DelayCase kCases[] = {
        {u"", false, false, 0},         {u"0", true, false, 0},
        {u"12345", true, false, 12340}, {u"40000", true, false, 40000},
        {u"40005", true, true, 40000},  {u"40001", true, true, 40000},
        {u"39999", true, false, 39990}, {u"99999999999999999999", true, true, 40000},
        {u"-5", true, true, 40000},     {u"-0", true, false, 0},
        {u" 75", true, false, 70},      {u"12ab", true, false, 10},
        {u"abc", true, false, 0},
    };
    for (const DelayCase& c : kCases) {
        const DelayEntry entry = ReadDelayEntry(c.text);
        const std::string shown(c.text.begin(), c.text.end());
        EXPECT_EQ(entry.accepted, c.accepted) << shown;
        EXPECT_EQ(entry.overLimit, c.overLimit) << shown;
        EXPECT_EQ(entry.delay, c.delay) << shown;
    }
}

}  // namespace
}  // namespace tessarin
