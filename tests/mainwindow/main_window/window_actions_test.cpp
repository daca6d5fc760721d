/*
 * Drives the main window with simulated clicks and direct calls, then compares recorded action
 * names, window state and sampled pixels. Shown builds an initialised window, installs the
 * recording actions and then shows it. Click empties the record before each press, so the list it
 * returns belongs to that press alone. Actions are recorded as text, which lets one table of
 * control ids cover plain and numbered actions alike.
 */
#include <QAction>
#include <QMenu>
#include <QTest>

#include <string>
#include <vector>

#include "main_window_fixture.h"
#include "presentation/skin/png_button.h"
#include "support/temp_folder.h"

namespace tessarin::testing {
namespace {

// Every action the window can ask for, as "name" or "name:argument".
class RecordedActions {
  public:
    CTessarinDlg::Actions Make() {
        // The name is copied into the returned lambda but the recorder is held by pointer, so the
        // recorder must still exist whenever an action runs.
        const auto plain = [this](std::string name) {
            return [this, name] { calls.push_back(name); };
        };
        // The argument is joined to the name: "rate" called with 3 is recorded as "rate:3".
        const auto numbered = [this](std::string name) {
            return [this, name](int n) { calls.push_back(name + ":" + std::to_string(n)); };
        };
        return {.apply = plain("apply"),
                .exitSystem = plain("exit"),
                .showAbout = plain("about"),
                .openProfileManager = plain("profiles"),
                .openButtonMenu = plain("menu"),
                .selectProfile = numbered("profile"),
                .restoreDefaults = plain("defaults"),
                .setReportRate = numbered("rate"),
                .keyButton = numbered("key"),
                .openForKey = numbered("open")};
    }
    std::vector<std::string> calls;
};

class WindowActionsTest : public MainWindowTest {
  protected:
    // Call this before Click, because a press made before SetActions would not reach the recorder.
    CTessarinDlg& Shown() {
        CTessarinDlg& dlg = MakeInitialisedWindow();
        dlg.SetActions(recorded_.Make());
        dlg.ShowWithTaskbarButton();
        return dlg;
    }
    // The press is delivered before mouseClick returns, so the record is complete when it is
    // copied out. A disabled button gives an empty list.
    std::vector<std::string> Click(int id) {
        recorded_.calls.clear();
        QTest::mouseClick(window().Button(id), Qt::LeftButton);
        return recorded_.calls;
    }
    RecordedActions recorded_;
};

using Calls = std::vector<std::string>;

TEST_F(WindowActionsTest, ButtonsCallTheirActions) {
    Shown();
    const struct {
        int id;
        Calls calls;
    } cases[] = {
        {1006, {}},  // Apply is disabled until something changes
        {1005, {"profiles"}},
        {1139, {"menu"}},
        {1135, {"profile:0"}},
        {1137, {"profile:2"}},
        {1138, {"defaults"}},
        {1147, {"rate:0"}},
        {1170, {"rate:3"}},
        {1124, {"exit"}},
        {1000, {"open:1000"}},
        {1004, {"open:1004"}},
        {1140, {}},  // G6 to G9 stay disabled
        {1143, {}},
        {1007, {"open:1143"}},  // the macro button edits G9
        {1022, {"key:1022"}},   // Esc
        {1174, {"key:1174"}},   // Fn
        {1016, {}},             // D1 is off while the flip setting is 0
        {1128, {}},
        {1125, {}},
    };
    // All rows press buttons of the same window, so a row must not leave it in a state that
    // changes a later one.
    for (const auto& c : cases) {
        EXPECT_EQ(Click(c.id), c.calls) << c.id;
    }
    // The first row found 1006 dead; once the window is marked modified the same press records
    // "apply".
    window().SetModified(true);
    EXPECT_EQ(Click(1006), Calls{"apply"});
}

TEST_F(WindowActionsTest, OkAppliesThenHidesAndCancelOnlyHides) {
    CTessarinDlg& dlg = Shown();
    // The mask leaves only the window type and drops the hint bits, so other flags may change
    // without breaking the comparison.
    EXPECT_EQ(dlg.windowFlags() & Qt::WindowType_Mask, Qt::Window);
    EXPECT_EQ(Click(1), Calls{"apply"});
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.windowFlags() & Qt::WindowType_Mask, Qt::Tool);

    dlg.ShowWithTaskbarButton();
    EXPECT_TRUE(dlg.isVisible());
    // Click has dropped the earlier "apply", so an empty list means that this press hid the window
    // without applying.
    EXPECT_EQ(Click(2), Calls{});
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
}

TEST_F(WindowActionsTest, ClosingHidesAndKeepsTheWindow) {
    CTessarinDlg& dlg = Shown();
    // QWidget::close returns false when the close event is ignored: the window hid itself but did
    // not accept the close.
    EXPECT_FALSE(dlg.close());
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_TRUE(recorded_.calls.empty());
    dlg.ShowWithTaskbarButton();
    QMetaObject::invokeMethod(&dlg, "reject");  // the slot Esc and Cancel reach
    EXPECT_FALSE(dlg.isVisible());
    // Hiding must keep the pictures because the window can be shown again; EndWithBaseCancel in
    // the next test hides it too but releases them.
    EXPECT_TRUE(dlg.HasPictures());
}

TEST_F(WindowActionsTest, EndWithBaseCancelEndsTheRunAndReleasesThePictures) {
    CTessarinDlg& dlg = Shown();
    dlg.EndWithBaseCancel();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_FALSE(dlg.HasPictures());
}

TEST_F(WindowActionsTest, MinimiseButtonMinimises) {
    CTessarinDlg& dlg = Shown();
    Click(1123);
    // The window state is a set of flags, so only the minimised bit is tested.
    EXPECT_TRUE(dlg.windowState() & Qt::WindowMinimized);
    dlg.ShowWithTaskbarButton();
    EXPECT_FALSE(dlg.windowState() & Qt::WindowMinimized);
}

TEST_F(WindowActionsTest, LinksOpenOnlyWebAddresses) {
    Shown();
    Click(1121);
    Click(1209);  // javascript: in the fixture skin
    Click(1210);  // missing key: the default address
    // Three presses give two URLs: the javascript: address of 1209 is dropped, so the default
    // address of 1210 lands at index 1. The assertion also stops the test before an index could
    // run past the end.
    ASSERT_EQ(openedUrls_.size(), 2u);
    EXPECT_EQ(openedUrls_[0], QUrl(QStringLiteral("https://link.example/home")));
    EXPECT_EQ(openedUrls_[1], QUrl(QStringLiteral("https://example.com/")));
    Click(1122);
    ASSERT_EQ(openedUrls_.size(), 3u);
    EXPECT_TRUE(openedUrls_[2].isLocalFile());
}

TEST_F(WindowActionsTest, BackgroundMenuOffersAbout) {
    CTessarinDlg& dlg = Shown();
    // The menu is found by type alone, so a second QMenu under the window could be returned
    // instead.
    QMenu* menu = dlg.findChild<QMenu*>();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("&About..."));
    menu->actions()[0]->trigger();
    // The entry was triggered without Click, so nothing cleared the record; a single "about" also
    // shows that showing the window called no action.
    EXPECT_EQ(recorded_.calls, Calls{"about"});
}

TEST_F(WindowActionsTest, ApplyShowsItsDisabledPictureUntilModified) {
    CTessarinDlg& dlg = Shown();
    CPngButton* apply = dlg.Button(1006);
    EXPECT_EQ(PixelOf(*apply), kDisableColour);
    dlg.SetModified(true);
    EXPECT_TRUE(dlg.IsModified());
    EXPECT_TRUE(apply->isEnabled());
    EXPECT_EQ(PixelOf(*apply), kNormalColour);
    dlg.SetModified(false);
    EXPECT_FALSE(dlg.IsModified());
    EXPECT_EQ(PixelOf(*apply), kDisableColour);
}

TEST_F(WindowActionsTest, BusyIndicatorShowsTheChosenFrame) {
    CTessarinDlg& dlg = Shown();
    QWidget* busy = dlg.LightingControl(1177);
    EXPECT_FALSE(busy->isVisible());
    dlg.ShowBusyIndicator(true);
    EXPECT_TRUE(busy->isVisible());
    // Frames 0 and 9 are the two ends of the range and 3 lies inside it, so 10 below is the first
    // number past the end.
    for (int frame : {0, 3, 9}) {
        dlg.ShowBusyFrame(frame);
        EXPECT_EQ(PixelOf(*busy, {1, busy->height() / 2}), BusyFrameColour(frame)) << frame;
    }
    dlg.ShowBusyFrame(10);  // no such frame: the last one stays
    EXPECT_EQ(PixelOf(*busy, {1, busy->height() / 2}), BusyFrameColour(9));
    dlg.ShowBusyIndicator(false);
    EXPECT_FALSE(busy->isVisible());
}

// The icon file is written before the window is made, so it is there whenever the window reads it.
TEST_F(MainWindowTest, MinimisedWindowDrawsTheIconCentred) {
    std::filesystem::create_directories(ProgramFolder() / "Skins" / "Icons");
    QImage icon(16, 16, QImage::Format_RGB32);
    icon.fill(QColor(255, 0, 255));
    ASSERT_TRUE(icon.save(
        QString::fromStdString((ProgramFolder() / "Skins" / "Icons" / "icon_128.png").string())));
    CTessarinDlg& dlg = MakeInitialisedWindow();
    dlg.ShowWithTaskbarButton();
    dlg.showMinimized();
    const QImage drawn = dlg.grab().toImage();
    // The icon is 16 pixels square and of one colour, so the middle of the skin shows that colour
    // only if the icon covers the centre.
    EXPECT_EQ(drawn.pixelColor(kSkinWidth / 2, kSkinHeight / 2), QColor(255, 0, 255));
    EXPECT_FALSE(dlg.windowIcon().isNull());
}

}  // namespace
}  // namespace tessarin::testing
