
/*
 * Runs the window over the skin in the build's bin folder and checks that the key buttons have
 * usable places and the right enabled state. It compares no exact positions, so the drawing may
 * change as long as each checked control lies inside the window and is found by the pointer when
 * it should be.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "mainwindow/main_window/key_picture.h"
#include "mainwindow/main_window/tessarin_dlg.h"
#include "model/keys/g_key_table.h"
#include "model/keys/key_button_table.h"
#include "presentation/skin/png_button.h"
#include "support/scoped_app_paths.h"

namespace tessarin::testing {
namespace {

// The skin the build draws, when the build has drawn it.
class RealSkinTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Skipping here keeps the test bodies from running without a skin, where Initialise would
        // have nothing to load.
        if (!std::filesystem::exists(BinFolder() / "Skins" / "Main.ini")) {
            GTEST_SKIP() << "no skin in " << BinFolder();
        }
    }
    ScopedAppPaths app_;  // the program folder is the build's bin folder
};

TEST_F(RealSkinTest, EveryKeyButtonHasAPlaceAndTheRightState) {
    CTessarinDlg dlg;
    ASSERT_TRUE(dlg.Initialise());
    const auto expectPlaced = [&dlg](int id) {
        const CPngButton* button = dlg.Button(id);
        // Ends only this lambda, which is enough to protect the reads below it.
        ASSERT_NE(button, nullptr) << id;
        // (1, 1) is where a control ends up when the skin has no key for it.
        EXPECT_NE(button->geometry().topLeft(), QPoint(1, 1)) << id;
        EXPECT_GT(button->width(), 1) << id;
        EXPECT_TRUE(dlg.rect().contains(button->geometry())) << id;
    };
    const std::array<int, kGKeysPerBank>& gIds = GKeyControlIds();
    for (std::size_t n = 0; n < gIds.size(); ++n) {
        expectPlaced(gIds[n]);
        // Only the first five G keys are enabled, n from 0 to 4; the others must still have a
        // place.
        EXPECT_EQ(dlg.Button(gIds[n])->isEnabled(), n < 5) << gIds[n];
    }
    // The test accepts either flip at the start: the F group is expected to be disabled if it is
    // flipped, and all other table keys to be enabled in both cases.
    const bool flipped = dlg.FlipSetting() != 0;
    for (const KeyButton& key : KeyButtonTable()) {
        expectPlaced(key.controlId);
        const bool flipGroup = std::find(kFlipFunctionKeyIds.begin(), kFlipFunctionKeyIds.end(),
                                         key.controlId) != kFlipFunctionKeyIds.end();
        EXPECT_EQ(dlg.Button(key.controlId)->isEnabled(), !(flipGroup && flipped)) << key.controlId;
    }
    expectPlaced(1174);
    EXPECT_TRUE(dlg.Button(1174)->isEnabled());
    for (int id : {1, 2, 1005, 1006, 1007, 1122, 1123, 1124, 1139, 1135, 1138, 1129, 1130}) {
        expectPlaced(id);
    }
}

TEST_F(RealSkinTest, FlipChoosesWhetherTheFunctionKeysOrTheDKeysTakeThePointer) {
    CTessarinDlg dlg;
    ASSERT_TRUE(dlg.Initialise());
    // Brings the window to flip 0 whatever it started with, so the single toggle below surely
    // leads to the D keys.
    if (dlg.FlipSetting() != 0) {
        dlg.ToggleFlip();
    }
    for (int id : kFlipFunctionKeyIds) {
        EXPECT_EQ(dlg.childAt(dlg.Button(id)->geometry().center()), dlg.Button(id)) << id;
    }
    dlg.ToggleFlip();
    for (int id : kDButtonIds) {
        const QRect place = dlg.Button(id)->geometry();
        EXPECT_TRUE(dlg.rect().contains(place)) << id;
        // childAt returns the topmost child at the point, so this also fails if an F key in the
        // same place still takes the pointer.
        EXPECT_EQ(dlg.childAt(place.center()), dlg.Button(id)) << id;
    }
    for (int id : kFlipFunctionKeyIds) {
        EXPECT_FALSE(dlg.Button(id)->isEnabled()) << id;
    }
}

}  // namespace
}  // namespace tessarin::testing
