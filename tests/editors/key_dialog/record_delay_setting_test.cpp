/*
 * Checks how the record delay setting is read from its stored text and what opening the dialog
 * does with it. Both tests put raw text in place with StoreDelaySetting; one reads it back as a
 * number, and the other compares the check box and the text stored after opening.
 */
#include "editors/key_dialog/record_delay_setting.h"

#include <QCheckBox>

#include <climits>

#include "editors/key_dialog/composite_controls.h"
#include "key_dialog_fixture.h"
#include "presentation/language/language.h"
#include "shell/settings/application_profile.h"

namespace tessarin::testing {
namespace {

void StoreDelaySetting(const std::u16string& text) {
    ASSERT_TRUE(WriteProfileString(kProfilesSection, LangText("MACRO_ACTION_RECORD_DELAY"), text));
}

std::u16string StoredDelaySetting() {
    // The fallback "none" tells a missing setting from a stored 0.
    return ReadProfileString(kProfilesSection, LangText("MACRO_ACTION_RECORD_DELAY"), u"none");
}

TEST_F(KeyDialogTest, TheRecordDelaySettingIsReadAsADecimalNumber) {
    EXPECT_EQ(ReadRecordDelaySetting(), 0);  // nothing stored
    struct Case {
        std::u16string stored;
        int read;
    };
    // Leading zeros do not mean octal, so "010" is 10. Reading stops at the first character that
    // does not fit, which makes "1x" 1 and "0x1" 0, and a number that is too large becomes
    // INT_MAX.
    const Case cases[] = {
        {u"0", 0},    {u"1", 1},
        {u"01", 1},   {u"001", 1},
        {u"010", 10}, {u"08", 8},
        {u"2", 2},    {u" 1", 1},
        {u"1x", 1},   {u"-1", -1},
        {u"", 0},     {u"x1", 0},
        {u"0x1", 0},  {u"99999999999", INT_MAX},
    };
    for (const Case& c : cases) {
        StoreDelaySetting(c.stored);
        EXPECT_EQ(ReadRecordDelaySetting(), c.read)
            << std::string(c.stored.begin(), c.stored.end());
    }
}

TEST_F(KeyDialogTest, OpeningTakesTheStoredDelaySettingAndStoresItBackAsZeroOrOne) {
    struct Case {
        std::u16string stored;
        bool checked;
        std::u16string storedBack;
    };
    // Only the value 1 checks the box: "010" reads as 10, so it is unchecked and stored back as
    // "0".
    const Case cases[] = {{u"01", true, u"1"}, {u"010", false, u"0"}, {u"00", false, u"0"}};
    for (const Case& c : cases) {
        StoreDelaySetting(c.stored);
        Open(1143);
        EXPECT_EQ(static_cast<QCheckBox*>(dialog().Control(composite::kRecordDelay))->isChecked(),
                  c.checked)
            << std::string(c.stored.begin(), c.stored.end());
        // Read before Cancel, so it is the opening that rewrote the text.
        EXPECT_EQ(StoredDelaySetting(), c.storedBack);
        Click(composite::kCancel);
    }
}

}  // namespace
}  // namespace tessarin::testing
