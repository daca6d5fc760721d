/*
 * Tests how DialogView passes language changes, cancelling and profile changes on to the main
 * window and the key dialog. The fixture copies language files and skin into the program folder,
 * then builds the host, the on-demand dialog and the view, each from the one before. The dialog
 * itself is built only when a test calls KeyDialog().
 */
#include <filesystem>
#include <memory>

#include "app/dialog_view.h"
#include "device/device_state.h"
#include "key_picture_fixture.h"
#include "mainwindow/key_picture/main_window_key_host.h"
#include "mainwindow/messages/window_hooks.h"
#include "presentation/language/language.h"
#include "presentation/skin/png_button.h"
#include "support/scoped_app_paths.h"

namespace tessarin::testing {
namespace {

constexpr int kEsc = 1022;
constexpr int kDialogOk = 1;

// The main window and the key dialog as the program's message handlers reach them.
class DialogViewTest : public KeyPictureTest {
  protected:
    void SetUp() override {
        if (!std::filesystem::exists(BinFolder() / "Skins" / "Composite.ini")) {
            // Skipping returns from SetUp before the members are made. TearDown still runs, hence
            // its test for a null onDemand_.
            GTEST_SKIP() << "no skin in " << BinFolder();
        }
        for (const char* file : {"Lang0409.ini", "Lang0804.ini", "Lang0404.ini"}) {
            std::filesystem::copy_file(SourceFolder() / "assets" / "lang" / file,
                                       ProgramFolder() / file,
                                       std::filesystem::copy_options::overwrite_existing);
        }
        CTessarinDlg& dlg = MakeInitialisedWindow();
        // Files already in the program folder are kept; only missing ones are copied.
        std::filesystem::copy(BinFolder() / "Skins", ProgramFolder() / "Skins",
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::skip_existing);
        host_ = std::make_unique<MainWindowKeyHost>(dlg);
        onDemand_ = std::make_unique<KeyDialogOnDemand>(*host_, nullptr);
        view_ = std::make_unique<DialogView>(dlg, *onDemand_);
        GetDeviceState().activeProfile = 0;
        dlg.ShowWithTaskbarButton();
    }
    // Closes the dialog before destroying anything, then releases the view ahead of the
    // KeyDialogOnDemand it was built with.
    void TearDown() override {
        if (onDemand_) {
            onDemand_->CloseIfOpen();
        }
        view_.reset();
        onDemand_.reset();
    }
    // The key dialog, built at the first call as the program builds it at its first opening.
    Tessarin_DlgComposite& KeyDialog() {
        // Dialog() builds the dialog on first use, so both settings are made once, before a test
        // can show it. A missing picture then fails the test.
        if (!onDemand_->IsBuilt()) {
            onDemand_->Dialog().SetMissingPictureAction(
                [] { ADD_FAILURE() << "a dialog picture is missing"; });
            onDemand_->Dialog().SetOnScreenKeyboards({});
        }
        return onDemand_->Dialog();
    }
    QString OkCaption() { return KeyDialog().Button(kDialogOk)->text(); }

    std::unique_ptr<MainWindowKeyHost> host_;
    std::unique_ptr<KeyDialogOnDemand> onDemand_;
    std::unique_ptr<DialogView> view_;
};

TEST_F(DialogViewTest, TheKeyDialogIsBuiltOnlyWhenItFirstOpens) {
    // Neither a refresh nor a cancel may build the dialog, so KeyDialog() must not be called
    // before these checks.
    view_->RefreshTexts(1);
    CancelOpenEditors(*view_);
    EXPECT_FALSE(onDemand_->IsOpen());
    EXPECT_FALSE(onDemand_->IsBuilt());
    ASSERT_TRUE(KeyDialog().ShowForKey(kEsc));
    EXPECT_TRUE(onDemand_->IsOpen());
}

TEST_F(DialogViewTest, LanguageRefreshReachesTheShownKeyDialogAndTheSummaries) {
    ASSERT_TRUE(KeyDialog().ShowForKey(kEsc));
    EXPECT_EQ(OkCaption(), QString::fromStdU16String(GetLangText("MACRO_OK", 0)));
    // If both languages had the same caption, the check after the refresh would prove nothing.
    ASSERT_NE(GetLangText("MACRO_OK", 1), GetLangText("MACRO_OK", 0));
    Assign(0, 0x001, kActionDisabled);

    view_->RefreshTexts(1);
    EXPECT_EQ(OkCaption(), QString::fromStdU16String(GetLangText("MACRO_OK", 1)));
    // The refresh must also leave the button of the newly assigned key checked.
    EXPECT_TRUE(Checked(kEsc));
}

TEST_F(DialogViewTest, CancellingTheEditorsClosesTheKeyDialogWithoutApplying) {
    ASSERT_TRUE(KeyDialog().ShowForKey(kEsc));
    KeyDialog().Button(1030)->click();  // the multimedia page, not applied
    CancelOpenEditors(*view_);
    EXPECT_FALSE(onDemand_->IsOpen());
    EXPECT_FALSE(onDemand_->IsVisible());
    // Both the stored entry and the button's colour must show that the page change was dropped.
    EXPECT_EQ(Entry(0, 0x001).type, kActionDefault);
    EXPECT_EQ(PixelOf(*window().Button(kEsc)), kNormalColour);
    CancelOpenEditors(*view_);  // nothing open: nothing happens
    EXPECT_FALSE(onDemand_->IsOpen());
}

TEST_F(DialogViewTest, TheKeyButtonsFollowTheActiveProfile) {
    // The assignment is made in profile 1, so the key must look unassigned while profile 0 is
    // shown.
    Assign(1, 0x001, kActionDisabled);
    view_->ShowActiveProfile(0);
    EXPECT_FALSE(Checked(kEsc));
    // The device state is switched first, then the view is told, with the same profile number in
    // both.
    GetDeviceState().activeProfile = 1;
    view_->ShowActiveProfile(1);
    EXPECT_TRUE(Checked(kEsc));
    EXPECT_TRUE(window().Button(1136)->IsChecked());
}

}  // namespace
}  // namespace tessarin::testing
