/*
 * Tests the way from a click or key press on the key picture to the key dialog and back. Shown
 * builds the window, a host over it and the dialog on that host, then routes the window's
 * keyButton and openForKey actions to ShowForKey. The tests check which slot the dialog took,
 * close it, and compare the model entry, the tooltip and the button's colour. Without the build's
 * skin folder they are skipped.
 */
#include <QApplication>
#include <QTest>

#include <filesystem>
#include <memory>

#include "device/device_state.h"
#include "device/transport/request_layer.h"
#include "editors/key_dialog/tessarin_dlg_composite.h"
#include "key_picture_fixture.h"
#include "mainwindow/key_picture/key_button_click.h"
#include "mainwindow/key_picture/lighting_view_off.h"
#include "mainwindow/key_picture/main_window_key_host.h"
#include "model/keys/media_table.h"
#include "presentation/skin/png_button.h"
#include "shell/settings/application_profile.h"
#include "support/scoped_app_paths.h"

namespace tessarin::testing {
namespace {

constexpr int kG3 = 1002;
constexpr int kEscButton = 1022;
constexpr int kFnButton = 1174;
constexpr int kMacroButton = 1007;
constexpr int kMediaTab = 1030;
constexpr int kDialogOk = 1;

// The fixture's main window with the build's key dialog beside it, wired as the program wires
// them; the dialog is shown without its own event loop.
class KeyDialogClicksTest : public KeyPictureTest {
  protected:
    void SetUp() override {
        if (!std::filesystem::exists(BinFolder() / "Skins" / "Composite.ini")) {
            GTEST_SKIP() << "no skin in " << BinFolder();
        }
        // The base fixture leaves the active profile unknown, while the entries checked below are
        // those of profile 0.
        GetDeviceState().activeProfile = 0;
    }
    ~KeyDialogClicksTest() override {
        // A failed ASSERT can leave the dialog open, so it is closed here while the host and the
        // window beneath it still exist.
        if (dialog_) {
            dialog_->CloseIfOpen();
        }
        dialog_.reset();
    }
    CTessarinDlg& Shown() {
        CTessarinDlg& dlg = MakeInitialisedWindow();
        // The dialog needs the build's pictures, but files already in the fixture's skin must
        // stay, as the pixel checks go by their colours. Hence skip_existing.
        std::filesystem::copy(BinFolder() / "Skins", ProgramFolder() / "Skins",
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::skip_existing);
        host_ = std::make_unique<MainWindowKeyHost>(dlg);
        dialog_ = std::make_unique<Tessarin_DlgComposite>(*host_);
        dialog_->SetMissingPictureAction([] { ADD_FAILURE() << "a dialog picture is missing"; });
        dialog_->SetOnScreenKeyboards({});
        // One opener serves both actions, so a click and openForKey cannot differ in how they open
        // the dialog. It reports 1 when the dialog was shown and -1 when not.
        const auto open = [this](int buttonId) { return dialog_->ShowForKey(buttonId) ? 1 : -1; };
        CTessarinDlg::Actions actions;
        actions.keyButton = [this, open](int id) { OnKeyButton(id, lighting_, open); };
        actions.openForKey = [open](int id) { open(id); };
        dlg.SetActions(std::move(actions));
        dlg.ShowWithTaskbarButton();
        return dlg;
    }
    void Click(int id) { QTest::mouseClick(window().Button(id), Qt::LeftButton); }

    LightingViewOff lighting_;
    std::unique_ptr<MainWindowKeyHost> host_;
    std::unique_ptr<Tessarin_DlgComposite> dialog_;
};

// G3 is the third G key: bank B starts at slot 265, so its slot is 265 + 2 = 267, against 256 + 2
// = 258 in bank A.
TEST_F(KeyDialogClicksTest, BankBG3EditsSlot267AndItsLookFollowsThatSlot) {
    CTessarinDlg& dlg = Shown();
    FlipSelectedBank();  // bank B
    dlg.RefreshKeySummaries();

    Click(kG3);
    ASSERT_TRUE(dialog_->IsOpen());
    EXPECT_EQ(dialog_->Slot(), 267);
    EXPECT_EQ(PixelOf(*dlg.Button(kG3)), kOverColour);  // being edited

    dialog_->Button(kMediaTab)->click();
    // OK is pressed without choosing a media function, so the first one is stored, which is why
    // the tooltip below names MediaTable()[0].
    dialog_->Button(kDialogOk)->click();
    EXPECT_FALSE(dialog_->IsOpen());
    EXPECT_EQ(Entry(0, 267).type, kActionMedia);
    // The same key's slot in bank A must not have been touched.
    EXPECT_EQ(Entry(0, 258).type, kActionDefault);
    EXPECT_TRUE(dlg.IsModified());
    EXPECT_TRUE(Checked(kG3));
    EXPECT_EQ(PixelOf(*dlg.Button(kG3)), kDisableColour);  // the assigned look
    EXPECT_EQ(Tip(kG3), Summary(u"G3", {"KEY_PROMPT_SET", "KEY_PROMPT_MEDIA"},
                                KeyName(MediaTable()[0].keyId) + u")"));

    FlipSelectedBank();  // bank A: G3 is slot 258
    dlg.RefreshGKeyLooks();
    EXPECT_FALSE(Checked(kG3));
    EXPECT_EQ(Tip(kG3), QStringLiteral("G3"));
}

TEST_F(KeyDialogClicksTest, FlippedPictureOffersD1ToD6ButTheyOpenNothing) {
    // Written before the window is built, so that the setting is in place when the window
    // initialises.
    WriteProfileString(kProfilesSection, u"Flip", u"1");
    CTessarinDlg& dlg = Shown();
    for (int id : {1010, 1013}) {  // F1 and F4 take no clicks
        EXPECT_FALSE(dlg.Button(id)->isEnabled()) << id;
        Click(id);
        EXPECT_FALSE(dialog_->IsOpen()) << id;
    }
    // These buttons are enabled and do take the click, so it is the click handling that has to
    // keep the dialog closed.
    for (int id : {1016, 1021, kFnButton}) {
        ASSERT_TRUE(dlg.Button(id)->isEnabled()) << id;
        Click(id);
        EXPECT_FALSE(dialog_->IsOpen()) << id;
    }
    Click(kEscButton);
    ASSERT_TRUE(dialog_->IsOpen());
    EXPECT_EQ(dialog_->Slot(), 1);
    dialog_->CloseIfOpen();
    EXPECT_EQ(PixelOf(*dlg.Button(kEscButton)), kNormalColour);
}

// Enter or Space on the key that has the focus opens the dialog for it, as a click does.
TEST_F(KeyDialogClicksTest, EnterOrSpaceOnTheFocusedKeyOpensTheDialogForIt) {
    constexpr KeyId kQ = 0x010;
    CTessarinDlg& dlg = Shown();
    // A widget gets the focus only in the active window, so without this the hasFocus check would
    // fail.
    QApplication::setActiveWindow(&dlg);
    CPngButton& q = *dlg.Button(ButtonOfKey(kQ));
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Space}) {
        q.setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(q.hasFocus()) << key;
        QTest::keyClick(&q, key);
        ASSERT_TRUE(dialog_->IsOpen()) << key;
        EXPECT_EQ(dialog_->Slot(), SlotFromKeyId(kQ)) << key;
        EXPECT_EQ(PixelOf(q), kOverColour) << key;  // being edited
        // Each pass has to start with the dialog closed, or the check for Space would pass on the
        // dialog that Return opened.
        dialog_->CloseIfOpen();
        EXPECT_EQ(PixelOf(q), kNormalColour) << key;
    }
}

TEST_F(KeyDialogClicksTest, TheMacroButtonEditsG9OnTheMacroPageAlone) {
    Shown();
    Click(kMacroButton);
    ASSERT_TRUE(dialog_->IsOpen());
    EXPECT_TRUE(dialog_->IsMacroOnly());
    // G9 in bank A: 256 + 8 = 264.
    EXPECT_EQ(dialog_->Slot(), 264);
    EXPECT_EQ(dialog_->PageKind(), kActionMacro);
}

}  // namespace
}  // namespace tessarin::testing
