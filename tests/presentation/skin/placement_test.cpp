/*
 * Writes a small ini file, places a button or plain widget by one of its keys, and checks the
 * geometry and, for buttons, the picture shown. Each state surface holds its own coordinates in
 * red and green and its state's number in blue, so a single grabbed pixel tells which surface was
 * used and from which point it was cut.
 */
#include "presentation/skin/placement.h"

#include <QWidget>

#include <gtest/gtest.h>

#include "presentation/skin/skin_pictures.h"
#include "support/temp_folder.h"

namespace tessarin {
namespace {

using testing::CoordinatePicture;
using testing::TempFolder;
using testing::WriteText;

class PlacementTest : public ::testing::Test {
  protected:
    ButtonStateSurfaces Surfaces() const {
        // Buttons get the addresses of these members. The buttons are locals of the tests, so they
        // are gone before the surfaces are.
        return {&normal_, &over_, &pressed_, &disabled_, &checked_};
    }

    TempFolder temp_;
    std::filesystem::path skin_ = temp_ / "Main.ini";
    QWidget dialog_;
    SkinSurface normal_{CoordinatePicture(200, 200, 1)};
    SkinSurface over_{CoordinatePicture(200, 200, 2)};
    SkinSurface pressed_{CoordinatePicture(200, 200, 3)};
    SkinSurface disabled_{CoordinatePicture(200, 200, 4)};
    SkinSurface checked_{CoordinatePicture(200, 200, 5)};
};

TEST_F(PlacementTest, ImageButtonShowsTheRegionStartingOnePixelAboveAndLeftOfItsPlace) {
    WriteText(skin_, "[BUTTONINFO]\nCONTROL_OK=10,20,30,40\n");
    CPngButton button(&dialog_);
    PlaceImageButton(button, skin_, "BUTTONINFO", "CONTROL_OK", Surfaces());

    EXPECT_EQ(button.geometry(), QRect(10, 20, 30, 40));
    EXPECT_TRUE(button.isEnabled());
    const QImage shown = button.grab().toImage();
    ASSERT_EQ(shown.size(), QSize(30, 40));
    // The place 10, 20 becomes picture origin 9, 19. The last pixel of the 30 by 40 button is then
    // 9 + 29 = 38 and 19 + 39 = 58.
    EXPECT_EQ(shown.pixel(0, 0), qRgb(9, 19, 1));
    EXPECT_EQ(shown.pixel(29, 39), qRgb(38, 58, 1));
}

TEST_F(PlacementTest, MissingKeyPutsTheButtonAtOneOneOneByOneAndDisablesIt) {
    WriteText(skin_, "[BUTTONINFO]\nCONTROL_OK=10,20,30,40\n");
    CPngButton button(&dialog_);
    PlaceImageButton(button, skin_, "BUTTONINFO", "CONTROL_HELP", Surfaces());

    EXPECT_EQ(button.geometry(), QRect(1, 1, 1, 1));
    EXPECT_FALSE(button.isEnabled());
    // The fallback place 1, 1 less one gives picture origin 0, 0, and blue 4 is the disabled
    // surface.
    EXPECT_EQ(button.grab().toImage().pixel(0, 0), qRgb(0, 0, 4));
}

TEST_F(PlacementTest, SplitRuleTakesThePlaceFromOneKeyAndThePictureFromAnother) {
    WriteText(skin_,
              "[BUTTONINFO]\nLEFT_ARROW=50,60,8,6\n[BUTTONINFO2]\nUP_ARROW_LEFT1=100,120,8,6\n");
    CPngButton button(&dialog_);
    PlaceImageButtonSplit(button, skin_, "BUTTONINFO", "LEFT_ARROW", "BUTTONINFO2",
                          "UP_ARROW_LEFT1", &over_);
    // Only one surface was given, and it must be shown in the disabled state too; blue 2 below
    // confirms it.
    button.setEnabled(false);

    EXPECT_EQ(button.geometry(), QRect(50, 60, 8, 6));
    EXPECT_EQ(button.grab().toImage().pixel(0, 0), qRgb(99, 119, 2));
}

TEST_F(PlacementTest, PlainRulesMoveAndSizeOrOnlyMove) {
    WriteText(skin_,
              "[BUTTONINFO]\nCONTROL_LightSlider=10,20,30,40\nCONTROL_HXysButton=70,80,5,5\n");
    QWidget control(&dialog_);

    PlaceControl(control, skin_, "BUTTONINFO", "CONTROL_LightSlider");
    EXPECT_EQ(control.geometry(), QRect(10, 20, 30, 40));
    MoveControlTo(control, skin_, "BUTTONINFO", "CONTROL_HXysButton");
    // Only 70, 80 is taken from this key; its size of 5 by 5 is ignored and the earlier 30 by 40
    // stays.
    EXPECT_EQ(control.geometry(), QRect(70, 80, 30, 40));
    PlaceControl(control, skin_, "BUTTONINFO", "CONTROL_umCombo");
    EXPECT_EQ(control.geometry(), QRect(1, 1, 1, 1));
    // Unlike an image button, a plain control whose key is missing keeps its enabled state.
    EXPECT_TRUE(control.isEnabled());
}

}  // namespace
}  // namespace tessarin
