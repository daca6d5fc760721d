/*
 * Checks the keyboard rules twice: as a table over FilterKey, and as key events sent to a real
 * window. FilterKey decides from the key, press or release, and whether a focused button is the
 * receiver; the window tests then count the actions, opened addresses and focus changes that
 * follow. Tests that depend on focus activate the window first, because Qt gives no widget the
 * focus in an inactive window.
 */
#include <QApplication>
#include <QComboBox>
#include <QTest>

#include <vector>

#include "main_window_fixture.h"
#include "mainwindow/main_window/key_filter.h"
#include "presentation/skin/png_button.h"

namespace tessarin::testing {
namespace {

TEST(FilterKey, SwallowsEscAndEnterUnlessAFocusedButtonTakesEnter) {
    // Presses and releases are judged apart. F1 opens help on the press and its release is
    // swallowed, so one stroke opens it once. Enter passes in both halves when a focused button
    // takes it, since the button needs the press to go down and the release to act. Esc is
    // swallowed whatever the other two values are.
    const struct {
        int key;
        bool pressed;
        bool toFocusedButton;
        KeyVerdict verdict;
    } cases[] = {
        {Qt::Key_Return, true, false, KeyVerdict::Swallow},
        {Qt::Key_Enter, false, false, KeyVerdict::Swallow},
        {Qt::Key_Return, true, true, KeyVerdict::Pass},
        {Qt::Key_Enter, false, true, KeyVerdict::Pass},
        {Qt::Key_Escape, true, true, KeyVerdict::Swallow},
        {Qt::Key_Escape, false, false, KeyVerdict::Swallow},
        {Qt::Key_Down, true, false, KeyVerdict::Pass},
        {Qt::Key_Left, false, true, KeyVerdict::Pass},
        {Qt::Key_Space, true, true, KeyVerdict::Pass},
        {Qt::Key_F1, true, false, KeyVerdict::OpenHelp},
        {Qt::Key_F1, false, true, KeyVerdict::Swallow},
        {Qt::Key_A, true, true, KeyVerdict::Pass},
        {Qt::Key_End, true, false, KeyVerdict::Pass},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FilterKey(c.key, c.pressed, c.toFocusedButton), c.verdict)
            << c.key << " " << c.pressed << " " << c.toFocusedButton;
    }
}

TEST_F(MainWindowTest, EscAndEnterDoNothing) {
    CTessarinDlg& dlg = MakeInitialisedWindow();
    int actions = 0;
    dlg.SetActions({.apply = [&] { ++actions; },
                    .exitSystem = [&] { ++actions; },
                    .keyButton = [&](int) { ++actions; }});
    dlg.ShowWithTaskbarButton();
    for (QWidget* target : {static_cast<QWidget*>(&dlg), static_cast<QWidget*>(dlg.Button(1)),
                            static_cast<QWidget*>(dlg.Button(1022))}) {
        // The keys go straight to each target without the test giving it the focus, so Enter is
        // swallowed even on a button; the focused case is tested separately below.
        for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter}) {
            QTest::keyClick(target, key);
        }
    }
    // A dialog dismissed by Esc would also have the result 0, so visibility is what shows that it
    // was not closed; the result would show an accept, which is 1.
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), 0);
    EXPECT_EQ(actions, 0);
    EXPECT_TRUE(openedUrls_.empty());
}

// The lighting-mode list takes the arrow keys while it has the focus.
TEST_F(MainWindowTest, ArrowKeysMoveTheModeListWhileItHasTheFocus) {
    CTessarinDlg& dlg = MakeInitialisedWindow();
    QComboBox* modes = dlg.LightingModeList();
    modes->addItems({QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")});
    modes->setCurrentIndex(1);
    int activated = 0;
    // The activated signal comes from the user's choices and not from setCurrentIndex, so the
    // count covers the key strokes alone.
    QObject::connect(modes, &QComboBox::activated, modes, [&activated] { ++activated; });
    dlg.ShowWithTaskbarButton();
    QApplication::setActiveWindow(&dlg);
    modes->setFocus();
    ASSERT_TRUE(modes->hasFocus());
    // From index 1, Down leads to 2 and the two Ups to 1 and 0: three strokes, three signals.
    QTest::keyClick(modes, Qt::Key_Down);
    EXPECT_EQ(modes->currentIndex(), 2);
    QTest::keyClick(modes, Qt::Key_Up);
    QTest::keyClick(modes, Qt::Key_Up);
    EXPECT_EQ(modes->currentIndex(), 0);
    EXPECT_EQ(activated, 3);
    EXPECT_TRUE(modes->hasFocus());
}

// Enter and Space press a focused button once they are released, by the path a click takes;
// Esc still does nothing.
TEST_F(MainWindowTest, EnterAndSpacePressTheFocusedButtonOnRelease) {
    CTessarinDlg& dlg = MakeInitialisedWindow();
    std::vector<int> keys;
    int applies = 0;
    dlg.SetActions({.apply = [&] { ++applies; }, .keyButton = [&](int id) { keys.push_back(id); }});
    // Enables Apply, which could not take the focus otherwise.
    dlg.SetModified(true);
    dlg.ShowWithTaskbarButton();
    QApplication::setActiveWindow(&dlg);
    CPngButton& esc = *dlg.Button(1022);
    esc.setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(esc.hasFocus());
    QTest::keyPress(&esc, Qt::Key_Return);
    // The press only puts the button down; its action must wait for the release.
    EXPECT_TRUE(esc.isDown());
    EXPECT_TRUE(keys.empty());
    QTest::keyRelease(&esc, Qt::Key_Return);
    EXPECT_EQ(keys, std::vector<int>{1022});
    QTest::keyClick(&esc, Qt::Key_Space);
    EXPECT_EQ(keys, (std::vector<int>{1022, 1022}));
    // Its effect is checked by the size of keys at the end, which must still be 2.
    QTest::keyClick(&esc, Qt::Key_Escape);

    CPngButton& apply = *dlg.Button(1006);
    apply.setFocus(Qt::TabFocusReason);
    QTest::keyClick(&apply, Qt::Key_Enter);
    EXPECT_EQ(applies, 1);
    EXPECT_EQ(keys.size(), 2u);
    EXPECT_TRUE(dlg.isVisible());
}

TEST_F(MainWindowTest, F1AnywhereOpensTheHelp) {
    CTessarinDlg& dlg = MakeInitialisedWindow();
    dlg.ShowWithTaskbarButton();
    QTest::keyClick(dlg.Button(1000), Qt::Key_F1);
    QTest::keyClick(dlg.LightingModeList(), Qt::Key_F1);
    // One address for each stroke, from a button and from the list alike; were the releases to
    // open help too, there would be four.
    EXPECT_EQ(openedUrls_.size(), 2u);
}

}  // namespace
}  // namespace tessarin::testing

namespace tessarin::testing {
namespace {

TEST_F(MainWindowTest, RemovalLeavesTheFocusInTheModeListSinceTheArrowIsDisabled) {
    CTessarinDlg& dlg = MakeInitialisedWindow();
    dlg.ShowWithTaskbarButton();
    // Without an active window hasFocus would stay false, whatever MoveFocusAfterRemoval chose.
    QApplication::setActiveWindow(&dlg);
    dlg.Button(1006)->setFocus();
    dlg.MoveFocusAfterRemoval();
    EXPECT_TRUE(dlg.LightingModeList()->hasFocus());
}

}  // namespace
}  // namespace tessarin::testing
