/*
 * Follows the flip setting from its stored text to what the window does with it. FlipFromText is
 * checked on its own first. The window tests then set the value through ToggleFlip, a click or the
 * profile itself, and look at which key group is enabled, which one the pointer finds and which
 * pictures are drawn. The profile is shared by the test and the window, so a value meant to be
 * there from the start is written before the window is made.
 */
#include <QCoreApplication>
#include <QTest>

#include "main_window_fixture.h"
#include "mainwindow/main_window/flip_setting.h"
#include "presentation/skin/png_button.h"
#include "shell/settings/application_profile.h"

namespace tessarin::testing {
namespace {

constexpr int kF1ToF4[] = {1010, 1011, 1012, 1013};
constexpr int kD1ToD6[] = {1016, 1017, 1018, 1019, 1020, 1021};

// The default differs from both "0" and "1", so a toggle that stored nothing fails the comparison
// instead of passing as unflipped.
std::u16string StoredFlip() {
    return ReadProfileString(kProfilesSection, u"Flip", u"(none)");
}

// The two groups are expected to be opposite, so a toggle that switches just one of them fails
// here.
void ExpectGroups(CTessarinDlg& dlg, bool flipped) {
    for (int id : kF1ToF4) {
        EXPECT_EQ(dlg.Button(id)->isEnabled(), !flipped) << id;
    }
    for (int id : kD1ToD6) {
        EXPECT_EQ(dlg.Button(id)->isEnabled(), flipped) << id;
    }
}

TEST(FlipFromText, ZeroIsZeroAndEveryOtherNumberIsOne) {
    // Leading digits decide: "2x" reads as 2 and gives 1, " 00" reads as 0, and text without a
    // number, such as "" or "x", gives 0.
    const struct {
        std::u16string_view text;
        int flip;
    } cases[] = {{u"0", 0},   {u"1", 1}, {u"5", 1}, {u"-1", 1},
                 {u" 00", 0}, {u"", 0},  {u"x", 0}, {u"2x", 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(FlipFromText(c.text), c.flip);
    }
}

TEST_F(MainWindowTest, FlipSettingZeroByDefaultEnablesF1ToF4) {
    CTessarinDlg& dlg = MakeInitialisedWindow();
    EXPECT_EQ(dlg.FlipSetting(), 0);
    ExpectGroups(dlg, false);
    dlg.ToggleFlip();
    EXPECT_EQ(StoredFlip(), u"1");
    EXPECT_EQ(dlg.FlipSetting(), 1);
    ExpectGroups(dlg, true);
    dlg.ToggleFlip();
    EXPECT_EQ(StoredFlip(), u"0");
    ExpectGroups(dlg, false);
}

TEST_F(MainWindowTest, OnlyTheGroupInUseTakesThePointer) {
    CTessarinDlg& dlg = MakeInitialisedWindow();
    const QPoint d1 = dlg.Button(1016)->geometry().center();
    // Controls have separate cells in the fixture skin, so a miss at its own centre means the
    // disabled button itself is passed over, not that another key covers it.
    EXPECT_NE(dlg.childAt(d1), dlg.Button(1016));
    dlg.ToggleFlip();
    EXPECT_EQ(dlg.childAt(d1), dlg.Button(1016));
    const QPoint f1 = dlg.Button(1010)->geometry().center();
    EXPECT_NE(dlg.childAt(f1), dlg.Button(1010));
    dlg.ToggleFlip();
    EXPECT_EQ(dlg.childAt(f1), dlg.Button(1010));
}

TEST_F(MainWindowTest, StoredFlipFiveBehavesAsOneAndTogglesToZero) {
    ASSERT_TRUE(WriteProfileString(kProfilesSection, u"Flip", u"5"));
    CTessarinDlg& dlg = MakeInitialisedWindow();
    EXPECT_EQ(dlg.FlipSetting(), 1);
    ExpectGroups(dlg, true);
    int clicked = 0;
    dlg.SetActions({.keyButton = [&](int id) { clicked = id; }});
    dlg.ShowWithTaskbarButton();
    QTest::mouseClick(dlg.Button(1016), Qt::LeftButton);
    EXPECT_EQ(clicked, 1016);

    QTest::mouseClick(dlg.Button(1130), Qt::LeftButton);  // FLIP_1 toggles
    // The stored 5 counts as 1, so one toggle leads to 0 and not to 6 or 1.
    EXPECT_EQ(StoredFlip(), u"0");
    ExpectGroups(dlg, false);
}

TEST_F(MainWindowTest, FlipButtonAndArrowsShowThePicturesOfTheSetting) {
    CTessarinDlg& dlg = MakeInitialisedWindow();
    dlg.ShowWithTaskbarButton();
    // Each round draws the window and then runs the queued events, so work that one drawing posts
    // is done before the picture positions are read.
    const auto settle = [&dlg] {
        for (int i = 0; i < 4; ++i) {
            dlg.grab();
            QCoreApplication::processEvents();
        }
    };
    settle();
    CPngButton* left = dlg.Button(1132);
    CPngButton* right = dlg.Button(1133);
    EXPECT_FALSE(left->isEnabled());
    // The picture's row depends on the flip and its column does not: with flip 0 the left arrow
    // takes its picture from (10, 50), and after the toggle from (10, 10).
    EXPECT_EQ(left->PicturePosition(), QPoint(10, 50));  // DOWN_ARROW_LEFT1
    EXPECT_EQ(right->PicturePosition(), QPoint(40, 50));
    // The arrow is disabled here, yet it is drawn in the arrow colour and not in the fixture's
    // disabled colour.
    EXPECT_EQ(PixelOf(*left), kArrowColour);
    EXPECT_EQ(PixelOf(*dlg.Button(1129)), kNormalColour);

    dlg.ToggleFlip();
    settle();
    EXPECT_EQ(left->PicturePosition(), QPoint(10, 10));  // UP_ARROW_LEFT1
    EXPECT_EQ(right->PicturePosition(), QPoint(40, 10));
    EXPECT_FALSE(dlg.Button(1129)->isEnabled());
}

TEST_F(MainWindowTest, FunctionKeyWithoutSkinKeyStaysDisabledWhateverTheFlip) {
    CTessarinDlg& dlg = MakeInitialisedWindow({.leftOutKeys = {"KEY_03B"}});
    EXPECT_FALSE(dlg.Button(1010)->isEnabled());
    EXPECT_TRUE(dlg.Button(1011)->isEnabled());
    // Two toggles end at flip 0 again, which enables the F group; 1010 must still be left out,
    // while 1011 shows that the group did come back.
    dlg.ToggleFlip();
    dlg.ToggleFlip();
    EXPECT_FALSE(dlg.Button(1010)->isEnabled());
    EXPECT_TRUE(dlg.Button(1011)->isEnabled());
}

}  // namespace
}  // namespace tessarin::testing
