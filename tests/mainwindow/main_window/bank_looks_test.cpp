/*
 * Checks how the G keys and the bank indicator of the main window follow the model. The fixture
 * swaps an empty profile image into the shared model, the tests write assignments into it under
 * the model lock, and the window reads them when its looks are refreshed. Which keys look assigned
 * depends on the selected bank and the active profile together, so the tests change one after the
 * other and refresh each time.
 */
#include <memory>
#include <mutex>

#include "device/device_state.h"
#include "device/transport/request_layer.h"
#include "main_window_fixture.h"
#include "model/keys/g_key_table.h"
#include "model/profile/model_state.h"
#include "presentation/skin/png_button.h"

namespace tessarin::testing {
namespace {

class BankLooksTest : public MainWindowTest {
  protected:
    // The model is shared by the whole process, so its image is moved aside and a fresh one takes
    // its place. The destructor puts it back, and request layer and device state are reset on both
    // sides so that no bank or profile choice leaks between tests.
    BankLooksTest() {
        ResetRequestLayer();
        ResetDeviceState();
        std::lock_guard lock(ModelLock());
        saved_ = std::move(Model().image);
        Model().image = std::make_unique<ProfileImage>();
    }
    ~BankLooksTest() override {
        std::lock_guard lock(ModelLock());
        Model().image = std::move(saved_);
        ResetRequestLayer();
        ResetDeviceState();
    }
    static void Assign(std::size_t profile, KeySlot slot, std::uint16_t type) {
        std::lock_guard lock(ModelLock());
        Model().image->entries[EntryIndex(profile, slot)].type = type;
    }
    // Gives the numbers of the checked G buttons counted from 1, in rising order, so the result
    // for G3 alone is {3}.
    std::vector<int> CheckedGButtons() {
        std::vector<int> checked;
        for (std::size_t n = 0; n < kGKeysPerBank; ++n) {
            if (window().Button(GKeyControlIds()[n])->IsChecked()) {
                checked.push_back(static_cast<int>(n + 1));
            }
        }
        return checked;
    }
    std::unique_ptr<ProfileImage> saved_;
};

TEST_F(BankLooksTest, GButtonsFollowTheAssignmentsOfTheCurrentBankAndProfile) {
    CTessarinDlg& dlg = MakeInitialisedWindow();
    // Bank A starts at slot 256 and bank B nine slots later at 265, so G3 of bank A is 256 + 2 and
    // G5 of bank B is 265 + 4.
    Assign(0, 256 + 2, kActionKey);    // G3, bank A, profile 0
    Assign(0, 265 + 4, kActionMacro);  // G5, bank B, profile 0
    Assign(0, 265 + 8, kActionMedia);  // G9, bank B, profile 0
    Assign(1, 256 + 0, kActionKey);    // G1, bank A, profile 1
    // Lies one before bank A and must not show on any G button; a lookup that is off by one would
    // check G1.
    Assign(0, 255, kActionKey);        // the slot before the G keys

    dlg.RefreshGKeyLooks();  // active profile unknown: the first
    EXPECT_EQ(CheckedGButtons(), std::vector<int>{3});
    dlg.ShowWithTaskbarButton();
    EXPECT_EQ(PixelOf(*dlg.Button(1002)), kDisableColour);  // the assigned look
    EXPECT_EQ(PixelOf(*dlg.Button(1000)), kNormalColour);

    FlipSelectedBank();
    // Flipping the bank does not by itself update the buttons in this test; each change is
    // followed by a refresh.
    dlg.RefreshGKeyLooks();
    EXPECT_EQ(CheckedGButtons(), (std::vector<int>{5, 9}));

    // Still bank B, where profile 1 has no assignment, so the list is empty until the flip back to
    // bank A brings up G1.
    GetDeviceState().activeProfile = 1;
    dlg.RefreshGKeyLooks();
    EXPECT_EQ(CheckedGButtons(), std::vector<int>{});
    FlipSelectedBank();
    dlg.RefreshGKeyLooks();
    EXPECT_EQ(CheckedGButtons(), std::vector<int>{1});
}

TEST_F(BankLooksTest, NoImageMeansNoAssignedLooks) {
    CTessarinDlg& dlg = MakeInitialisedWindow();
    Assign(0, 256, kActionKey);
    dlg.RefreshGKeyLooks();
    EXPECT_EQ(CheckedGButtons(), std::vector<int>{1});
    {
        // The lock ends with this block, before the window refreshes its looks.
        std::lock_guard lock(ModelLock());
        Model().image.reset();
    }
    // G1 was checked a moment ago, so the refresh without an image has to clear old looks and not
    // just leave them.
    dlg.RefreshGKeyLooks();
    EXPECT_EQ(CheckedGButtons(), std::vector<int>{});
}

TEST_F(BankLooksTest, BankIndicatorShowsTheBankAndGButtonTexts) {
    CTessarinDlg& dlg = MakeInitialisedWindow();
    dlg.ShowWithTaskbarButton();
    const std::array<int, kGKeysPerBank>& ids = GKeyControlIds();

    dlg.ShowBankIndicator(KeyBank::B);
    EXPECT_EQ(dlg.Button(ids[0])->text(), QStringLiteral("B1"));
    EXPECT_EQ(dlg.Button(ids[4])->text(), QStringLiteral("B5"));
    // Texts go on the first five G buttons; from index 5, which is G6, they stay empty.
    for (std::size_t n = 5; n < ids.size(); ++n) {
        EXPECT_TRUE(dlg.Button(ids[n])->text().isEmpty()) << n;
    }
    // Bank B is shown with the over picture and bank A with the normal one, so a single pixel
    // tells them apart.
    EXPECT_EQ(PixelOf(*dlg.Button(1128)), kOverColour);

    dlg.ShowBankIndicator(KeyBank::A);
    EXPECT_EQ(dlg.Button(ids[0])->text(), QStringLiteral("A1"));
    EXPECT_EQ(dlg.Button(ids[2])->text(), QStringLiteral("A3"));
    EXPECT_TRUE(dlg.Button(ids[8])->text().isEmpty());
    EXPECT_EQ(PixelOf(*dlg.Button(1128)), kNormalColour);
}

}  // namespace
}  // namespace tessarin::testing
