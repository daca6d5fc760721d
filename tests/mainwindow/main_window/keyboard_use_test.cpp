// The main window used from the keyboard alone, over the skin the build draws.
#include <QApplication>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "mainwindow/main_window/tab_order.h"
#include "mainwindow/main_window/tessarin_dlg.h"
#include "model/keys/key_button_table.h"
#include "presentation/skin/focus_frame.h"
#include "presentation/skin/png_button.h"
#include "support/scoped_app_paths.h"

namespace tessarin::testing {
namespace {

// Controls carry their id as decimal text in the object name. No widget, or a name that is not a
// number, gives 0.
int IdOf(const QWidget* widget) {
    return widget != nullptr ? widget->objectName().toInt() : 0;
}

// The key button placed from "KEY_" and the slot in three hexadecimal digits.
int KeyAtSlot(KeySlot slot) {
    const auto& table = KeyButtonTable();
    const auto found = std::ranges::find_if(
        table, [slot](const KeyButton& key) { return SlotFromKeyId(key.keyId) == slot; });
    // 0 stands for a slot that no table row has.
    return found != table.end() ? found->controlId : 0;
}

constexpr KeySlot kQSlot = 0x010;
constexpr KeySlot kWSlot = 0x011;
constexpr KeySlot kASlot = 0x01E;

// Each test gets an initialised, shown and active window, and sends its keys to whatever has the
// focus at that moment.
class KeyboardUseTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A skip in SetUp keeps the test body from running, so without a skin the tests never
        // touch a window that was not initialised.
        if (!std::filesystem::exists(BinFolder() / "Skins" / "Main.ini")) {
            GTEST_SKIP() << "no skin in " << BinFolder();
        }
        ASSERT_TRUE(dlg_.Initialise());
        dlg_.SetModified(true);  // Apply takes the focus too
        dlg_.ShowWithTaskbarButton();
        // Focus moves only within the active window; without this focusWidget could be null.
        QApplication::setActiveWindow(&dlg_);
    }
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // Asked anew for each key, so a series of presses follows the focus as it moves. The
        // assertion ends only this call, not the test that made it.
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        QTest::keyClick(focused, key, modifiers);
    }
    int Focused() const { return IdOf(QApplication::focusWidget()); }
    // Tab (or Shift+Tab) from the focused control round to it again.
    std::vector<int> Round(Qt::KeyboardModifiers modifiers) {
        const int start = Focused();
        std::vector<int> visited;
        // The start is appended as the last entry: from A, with B and C after it, the result is B,
        // C, A. The limit of 100 ends the walk if the focus gets caught in a loop that misses the
        // start.
        for (int step = 0; step < 100; ++step) {
            Press(Qt::Key_Tab, modifiers);
            visited.push_back(Focused());
            if (visited.back() == start) {
                break;
            }
        }
        return visited;
    }

    ScopedAppPaths app_;  // the program folder is the build's bin folder
    // Declared after app_, so the paths are set before the window is built and stay set until it
    // is gone.
    CTessarinDlg dlg_;
};

// Hidden controls (here the pattern list, which the lighting panel shows in its per-key mode)
// are passed by.
TEST_F(KeyboardUseTest, TabVisitsEveryControlInReadingOrderAndThePictureOnce) {
    dlg_.Control(kTabOrderBeforePicture.front())->setFocus(Qt::TabFocusReason);
    // The walk starts on the first control, so that one is left out here and added at the end,
    // where Round reports it.
    std::vector<int> expected(kTabOrderBeforePicture.begin() + 1, kTabOrderBeforePicture.end());
    expected.push_back(kFirstPictureKeyId);
    for (int id : kTabOrderAfterPicture) {
        if (dlg_.Control(id)->isVisible()) {
            expected.push_back(id);
        }
    }
    // Leaving out the first control and adding the one picture key cancel out, so the 1 taken off
    // means that exactly one control is hidden.
    ASSERT_EQ(expected.size(), kTabOrderBeforePicture.size() + kTabOrderAfterPicture.size() - 1);
    expected.push_back(kTabOrderBeforePicture.front());
    EXPECT_EQ(Round(Qt::NoModifier), expected);

    // The start ends the list in both directions, so it is skipped and added again: 2, 3, 4, 1
    // becomes 4, 3, 2, 1.
    std::vector<int> backwards(expected.rbegin() + 1, expected.rend());
    backwards.push_back(kTabOrderBeforePicture.front());
    EXPECT_EQ(Round(Qt::ShiftModifier), backwards);
}

TEST_F(KeyboardUseTest, ArrowsMoveBetweenKeysAsTheyStandAndTabReturnsToTheLastKey) {
    const int q = KeyAtSlot(kQSlot);
    const int w = KeyAtSlot(kWSlot);
    const int a = KeyAtSlot(kASlot);
    dlg_.Button(q)->setFocus(Qt::TabFocusReason);
    Press(Qt::Key_Right);
    EXPECT_EQ(Focused(), w);
    Press(Qt::Key_Left);
    EXPECT_EQ(Focused(), q);
    Press(Qt::Key_Down);
    EXPECT_EQ(Focused(), a);
    Press(Qt::Key_Up);
    EXPECT_EQ(Focused(), q);
    // Leaves the focus on A and not on Q, where the test began, so the return by Shift+Tab shows
    // which key was remembered.
    Press(Qt::Key_Down);
    EXPECT_EQ(dlg_.PictureTabStop(), dlg_.Button(a));

    // One Tab leaves the whole picture, however many keys it has; Shift+Tab then leads to the
    // remembered key and not to the first one.
    Press(Qt::Key_Tab);
    EXPECT_EQ(Focused(), kTabOrderAfterPicture.front());
    Press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(Focused(), a);
}

TEST_F(KeyboardUseTest, TheFocusedControlShowsTheFocusFrame) {
    CPngButton& apply = *dlg_.Button(1006);
    const QRect place = apply.geometry();
    const QPoint topMiddle = place.topLeft() + QPoint(place.width() / 2, 0);
    // Taken before Apply gets the focus, so the two grabs can be compared pixel by pixel.
    const QImage unframed = dlg_.grab().toImage();
    // Apply follows button 2 in the tab order, so the focus reaches it by a real Tab stroke.
    dlg_.Button(2)->setFocus(Qt::TabFocusReason);
    Press(Qt::Key_Tab);
    ASSERT_EQ(Focused(), 1006);
    EXPECT_EQ(dlg_.Frame().Target(), &apply);
    EXPECT_TRUE(dlg_.Frame().Shows());
    const QImage framed = dlg_.grab().toImage();
    // The frame has to change the button's edge but leave its middle alone, so one pixel of each
    // is compared.
    EXPECT_NE(framed.pixelColor(topMiddle), unframed.pixelColor(topMiddle));
    const QPoint centre = place.center();
    EXPECT_EQ(framed.pixelColor(centre), unframed.pixelColor(centre));
}

}  // namespace
}  // namespace tessarin::testing
