/*
 * Loads skins through the same calls at whichever ratio the screen has and checks that logical
 * sizes and window shapes stay the same while the device pixels follow the scale. Two tests use
 * the program's real skin folder; the last builds its own skin, with and without a double for the
 * background. Expected values are computed from ScreenScale, so the same assertions hold at ratio
 * 1 and 2.
 */
#include <QApplication>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "presentation/skin/base_dialog.h"
#include "presentation/skin/mask_region.h"
#include "presentation/skin/picture_file.h"
#include "presentation/skin/picture_scale.h"
#include "presentation/skin/skin_pictures.h"
#include "presentation/skin/surface_picture.h"
#include "support/temp_folder.h"

// Skins loaded at the ratio of the test program's screen: 1 in presentation_skin_tests, 2 in
// presentation_skin_hidpi_tests.
namespace tessarin {
namespace {

using testing::CoordinatePicture;
using testing::SameArea;
using testing::SavePicture;
using testing::SolidPicture;
using testing::TempFolder;
using testing::WriteText;

std::filesystem::path RealSkins() {
    return std::filesystem::path(TESSARIN_PROGRAM_FOLDER) / "Skins";
}

int ScreenScale() {
    // Works out the scale separately from SkinPictureScale, so that the comparison between the two
    // means something.
    return qApp->devicePixelRatio() >= 1.5 ? 2 : 1;
}

TEST(RealSkinScaleTest, PicturesLoadAtTheScreensScaleInTheirLogicalSize) {
    const int scale = ScreenScale();
    EXPECT_EQ(SkinPictureScale(), scale);
    for (const std::string name : {"main_back.jpg", "key_over.jpg", "Profile_down.jpg", "0.bmp",
                                   "jdt1.bmp", "focus_frame.png", "Icons/icon_141.png"}) {
        SCOPED_TRACE(name);
        const std::filesystem::path file = RealSkins() / name;
        // The size of the plain file is the logical size against which the results below are
        // measured.
        const QSize size = PictureFileSize(file);
        ASSERT_TRUE(size.isValid());
        const QImage picture = LoadPictureFile(file);
        // At scale 2 this also requires a usable double beside each listed picture, since the
        // fallback would come back with ratio 1.
        EXPECT_EQ(picture.devicePixelRatio(), scale);
        EXPECT_EQ(picture.size(), size * scale);
        EXPECT_EQ(picture.deviceIndependentSize().toSize(), size);
        const auto surface = SurfacePicture::Open(file);
        ASSERT_TRUE(surface);
        EXPECT_EQ(surface->Size(), size);
        EXPECT_EQ(surface->Image().devicePixelRatio(), scale);
    }
}

// The window keeps its logical size and the shape of the mask's own file (the same region at
// ratio 1 and 2), and shows the pixels of the picture of its scale.
TEST(RealSkinScaleTest, TheMainWindowKeepsItsSizeAndShapeAndShowsItsScalesPicture) {
    const int scale = ScreenScale();
    CBaseDialog dialog(RealSkins() / "Main.ini");
    ASSERT_TRUE(dialog.LoadSkin());
    const QSize size = PictureFileSize(RealSkins() / "main_back.jpg");
    EXPECT_EQ(dialog.size(), size);
    // Read without scaling, so the region is in the mask file's own pixels, which are the window's
    // logical units.
    const QRegion shape = RegionFromMask(ReadPictureFile(RealSkins() / "main_mask.bmp"));
    EXPECT_TRUE(SameArea(dialog.WindowRegion(), shape));
    EXPECT_EQ(dialog.WindowRegion().boundingRect(), QRect(QPoint(0, 0), size));

    // Both images are brought to RGB32 because QImage's comparison also fails on differing
    // formats.
    QImage shown = dialog.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QImage expected =
        LoadPictureFile(RealSkins() / "main_back.jpg", scale).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown.devicePixelRatio(), scale);
    ASSERT_EQ(shown.size(), size * scale);
    // With the ratio dropped on both sides, the images are compared as bare device pixels.
    shown.setDevicePixelRatio(1);
    expected.setDevicePixelRatio(1);
    EXPECT_TRUE(shown == expected);
}

// A skin whose mask has a double too (of another shape, which must not count) and whose
// background's double is there or not.
TEST(SkinScaleTest, TheShapeComesFromTheMasksOwnFileAndAMissingDoubleFallsBack) {
    const int scale = ScreenScale();
    for (const bool doubled : {true, false}) {
        SCOPED_TRACE(doubled);
        // A new folder for each round, so the double from the first round cannot serve the second.
        TempFolder temp;
        SavePicture(CoordinatePicture(60, 40, 1), temp / "bg.png");
        if (doubled) {
            SavePicture(CoordinatePicture(120, 80, 2), temp / "bg@2x.png");
        }
        QImage mask = SolidPicture(60, 40, Qt::white);
        mask.fill(Qt::black);
        // The corner is the one pixel outside the shape. The double of the mask saved below is
        // black there too, so using it would put the corner back and fail the region check.
        mask.setPixel(0, 0, qRgb(255, 255, 255));
        SavePicture(mask, temp / "mask.bmp");
        SavePicture(SolidPicture(120, 80, Qt::black), temp / "mask@2x.png");
        WriteText(temp / "Main.ini", "[SCREEN]\nMain=bg.png\nMask=mask.bmp\n");

        CBaseDialog dialog(temp / "Main.ini");
        ASSERT_TRUE(dialog.LoadSkin());
        EXPECT_EQ(dialog.size(), QSize(60, 40));
        EXPECT_TRUE(SameArea(dialog.WindowRegion(), QRegion(0, 0, 60, 40) - QRegion(0, 0, 1, 1)));
        const QImage shown = dialog.grab().toImage();
        ASSERT_EQ(shown.size(), QSize(60, 40) * scale);
        // The last device pixel: 119, 79 at scale 2. With the double it shows that picture's own
        // last pixel; without it the plain picture is enlarged and the same spot shows 59, 39 with
        // blue 1.
        const int last = 60 * scale - 1;
        const int bottom = 40 * scale - 1;
        EXPECT_EQ(shown.pixel(last, bottom),
                  scale == 2 && doubled ? qRgb(119, 79, 2) : qRgb(59, 39, 1));
    }
}

}  // namespace
}  // namespace tessarin
