/*
 * Checks how the [SCREEN] section of a skin file forms a dialog: Main names the background, which
 * sets the size, and Mask names the picture that sets the window's shape. The fixture writes the
 * pictures, and each test writes its own skin file before it loads the dialog.
 */
#include "presentation/skin/base_dialog.h"

#include <gtest/gtest.h>

#include <string>

#include "presentation/skin/skin_pictures.h"
#include "support/temp_folder.h"

namespace tessarin {
namespace {

using testing::CoordinatePicture;
using testing::CutInsidePixels;
using testing::SameArea;
using testing::SavePicture;
using testing::SolidPicture;
using testing::TempFolder;
using testing::WriteText;

class BaseDialogTest : public ::testing::Test {
  protected:
    BaseDialogTest() {
        // Pixel (x, y) has the colour (x, y, 5), so a shifted or scaled background shows in a
        // single sampled pixel.
        SavePicture(CoordinatePicture(60, 40, 5), temp_ / "bg.png");
        QImage mask = SolidPicture(60, 40, Qt::white);
        for (int y = 5; y < 15; ++y) {
            for (int x = 10; x < 30; ++x) {
                mask.setPixel(x, y, qRgb(0, 0, 0));
            }
        }
        SavePicture(mask, temp_ / "mask.png");
        // Starts like a PNG but has no header behind it, so it already fails during LoadSkin().
        WriteText(temp_ / "broken.png", "\x89PNG but nothing else");
    }

    TempFolder temp_;
    // Has to be declared after temp_, because members are initialised in that order and the path
    // is built from the folder.
    std::filesystem::path skin_ = temp_ / "Main.ini";
};

TEST_F(BaseDialogTest, TakesTheBackgroundsSizeAndTheMasksShapeAndStaysHidden) {
    WriteText(skin_, "[SCREEN]\nMain=bg.png\nMask=mask.png\n");
    CBaseDialog dialog(skin_);
    // Moved before loading to show that the skin changes the size but not the position.
    dialog.move(7, 8);

    ASSERT_TRUE(dialog.LoadSkin());
    EXPECT_FALSE(dialog.IsInitialising());
    EXPECT_EQ(dialog.size(), QSize(60, 40));
    EXPECT_EQ(dialog.pos(), QPoint(7, 8));
    EXPECT_TRUE(dialog.isHidden());
    // Columns 10 to 29 and rows 5 to 14, the block painted black in the mask; the white around it
    // is cut off.
    EXPECT_TRUE(SameArea(dialog.WindowRegion(), QRegion(10, 5, 20, 10)));
    EXPECT_TRUE(SameArea(dialog.mask(), QRegion(10, 5, 20, 10)));
    const QImage shown = dialog.grab().toImage();
    EXPECT_EQ(shown.pixel(3, 4), qRgb(3, 4, 5));
    EXPECT_EQ(shown.pixel(59, 39), qRgb(59, 39, 5));

    // Ending the dialog releases its pictures, even though it was never shown.
    dialog.done(QDialog::Rejected);
    EXPECT_FALSE(dialog.HasPictures());
}

TEST_F(BaseDialogTest, MaskDefaultsToTheBackground) {
    WriteText(skin_, "[SCREEN]\nMain=bg.png\n");
    CBaseDialog dialog(skin_);
    ASSERT_TRUE(dialog.LoadSkin());
    // No pixel of the background is white, so as its own mask it keeps the full rectangle.
    EXPECT_TRUE(SameArea(dialog.WindowRegion(), QRegion(0, 0, 60, 40)));
}

// The background is decoded at the first paint; one that passed its header check but whose data
// is broken is painted black.
TEST_F(BaseDialogTest, ABackgroundBrokenAfterItsHeaderIsPaintedBlack) {
    std::filesystem::copy_file(temp_ / "bg.png", temp_ / "cut.png");
    CutInsidePixels(temp_ / "cut.png");
    WriteText(skin_, "[SCREEN]\nMain=cut.png\nMask=mask.png\n");
    CBaseDialog dialog(skin_);
    ASSERT_TRUE(dialog.LoadSkin());
    EXPECT_EQ(dialog.size(), QSize(60, 40));
    EXPECT_EQ(dialog.grab().toImage().pixel(3, 4), qRgb(0, 0, 0));
}

TEST_F(BaseDialogTest, AMissingOrUnreadablePictureFailsTheLoad) {
    // A Mask entry that names a missing or broken file fails the load; only an absent entry falls
    // back to the background. Main has no fallback, as the last two skins show.
    const char* const skins[] = {
        "[SCREEN]\nMain=gone.png\nMask=mask.png\n",
        "[SCREEN]\nMain=bg.png\nMask=gone.png\n",
        "[SCREEN]\nMain=bg.png\nMask=broken.png\n",
        "[SCREEN]\nMain=broken.png\n",
        "[SCREEN]\nMask=mask.png\n",
        "",
    };
    for (const char* skin : skins) {
        SCOPED_TRACE(skin);
        WriteText(skin_, skin);
        CBaseDialog dialog(skin_);
        EXPECT_FALSE(dialog.LoadSkin());
        EXPECT_FALSE(dialog.HasPictures());
        // The initialising state has to end after a failed load too.
        EXPECT_FALSE(dialog.IsInitialising());
    }
}

}  // namespace
}  // namespace tessarin
