/*
 * Checks how a screen ratio becomes a picture scale, how the name of a double is formed, and when
 * loading at scale 2 uses that double. The pictures carry their own coordinates in red and green,
 * with blue 1 for the plain picture and blue 2 for the double, so one pixel tells both the file
 * and the place it came from. The last test takes the double through SurfacePicture and
 * SkinSurface to a painted target.
 */
#include "presentation/skin/picture_scale.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <memory>

#include "presentation/skin/picture_file.h"
#include "presentation/skin/skin_pictures.h"
#include "presentation/skin/skin_surface.h"
#include "presentation/skin/surface_picture.h"
#include "support/temp_folder.h"

namespace tessarin {
namespace {

using testing::CoordinatePicture;
using testing::CutInsidePixels;
using testing::SavePicture;
using testing::TempFolder;
using testing::WriteText;

TEST(PictureScaleTest, DoublesFromARatioOfOneAndAHalf) {
    const struct {
        double ratio;
        // The switch is at exactly 1.5, and a ratio of 3.0 still gives 2, the largest scale in the
        // table.
        int scale;
    } cases[] = {{1.0, 1}, {1.25, 1}, {1.49, 1}, {1.5, 2}, {2.0, 2}, {3.0, 2}};
    for (const auto& c : cases) {
        EXPECT_EQ(PictureScaleFor(c.ratio), c.scale) << c.ratio;
    }
}

TEST(PictureScaleTest, TheDoubleIsAPngBesideThePictureWhateverItsType) {
    const struct {
        const char* picture;
        const char* doubled;
    } cases[] = {
        {"Skins/main_back.jpg", "Skins/main_back@2x.png"},
        {"Skins/0.bmp", "Skins/0@2x.png"},
        {"Skins/Icons/icon_128.png", "Skins/Icons/icon_128@2x.png"},
        {"plain", "plain@2x.png"},
    };
    // The folder stays and the last extension is replaced; a name without one, such as plain, just
    // gets the suffix added.
    for (const auto& c : cases) {
        EXPECT_EQ(DoubleScaleFile(c.picture), std::filesystem::path(c.doubled)) << c.picture;
    }
}

// pic.bmp (PNG content: a name's type does not matter) is 30 by 20; its double is 60 by 40.
class DoubleScaleLoadTest : public ::testing::Test {
  protected:
    DoubleScaleLoadTest() { SavePicture(CoordinatePicture(30, 20, 1), picture_); }

    TempFolder temp_;
    // Built from temp_, so temp_ has to be declared first; the constructor's body then saves into
    // a folder that already exists.
    std::filesystem::path picture_ = temp_ / "pic.bmp";
    std::filesystem::path double_ = temp_ / "pic@2x.png";
};

TEST_F(DoubleScaleLoadTest, ScaleTwoLoadsTheDoubleWithRatioTwoAndTheLogicalSize) {
    SavePicture(CoordinatePicture(60, 40, 2), double_);

    const QImage doubled = LoadPictureFile(picture_, 2);
    EXPECT_EQ(doubled.devicePixelRatio(), 2.0);
    EXPECT_EQ(doubled.size(), QSize(60, 40));
    EXPECT_EQ(doubled.deviceIndependentSize(), QSizeF(30, 20));
    // pixel() counts device pixels whatever the ratio, so the last one is 59, 39 and not 29, 19.
    EXPECT_EQ(doubled.pixel(59, 39), qRgb(59, 39, 2));

    const QImage single = LoadPictureFile(picture_, 1);
    EXPECT_EQ(single.devicePixelRatio(), 1.0);
    EXPECT_EQ(single.size(), QSize(30, 20));
    EXPECT_EQ(single.pixel(29, 19), qRgb(29, 19, 1));

    // The file's own picture, though its name says @2x.
    const QImage own = ReadPictureFile(double_);
    EXPECT_EQ(own.devicePixelRatio(), 1.0);
    EXPECT_EQ(own.size(), QSize(60, 40));
}

TEST_F(DoubleScaleLoadTest, ScaleTwoFallsBackToThePictureWithoutAGoodDouble) {
    // For a picture of 30 by 20 only a double of exactly 60 by 40 counts, so 61 by 40 is refused.
    // The last case has the right size in its header and fails only when its pixels are decoded,
    // so checking the header alone would not be enough.
    const struct {
        const char* what;
        void (*make)(const std::filesystem::path&);
    } cases[] = {
        {"missing", [](const std::filesystem::path&) {}},
        {"not twice the size",
         [](const auto& path) { SavePicture(CoordinatePicture(61, 40, 2), path); }},
        {"the same size",
         [](const auto& path) { SavePicture(CoordinatePicture(30, 20, 2), path); }},
        {"no picture", [](const auto& path) { WriteText(path, "not a picture"); }},
        {"broken after its header",
         [](const auto& path) {
             SavePicture(CoordinatePicture(60, 40, 2), path);
             CutInsidePixels(path);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the double left by the previous case; removing a file that is not there is no
        // error.
        std::filesystem::remove(double_);
        c.make(double_);
        const QImage loaded = LoadPictureFile(picture_, 2);
        EXPECT_EQ(loaded.devicePixelRatio(), 1.0);
        EXPECT_EQ(loaded.size(), QSize(30, 20));
        // Blue 1 shows that the pixels are the plain picture's and not those of the refused
        // double.
        EXPECT_EQ(loaded.pixel(29, 19), qRgb(29, 19, 1));
    }
}

TEST_F(DoubleScaleLoadTest, ADoubleWithoutItsPictureLoadsNothing) {
    SavePicture(CoordinatePicture(60, 40, 2), double_);
    std::filesystem::remove(picture_);
    EXPECT_TRUE(LoadPictureFile(picture_, 2).isNull());
}

// A surface at scale 2 keeps its logical size and gives a part drawn on a target of ratio 2 the
// double's own pixels: crisp, not the picture enlarged.
TEST_F(DoubleScaleLoadTest, ASurfaceAtScaleTwoCopiesTheDoublesPixels) {
    SavePicture(CoordinatePicture(60, 40, 2), double_);
    std::shared_ptr<SurfacePicture> picture = SurfacePicture::Open(picture_, 2);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Size(), QSize(30, 20));
    // Opening has to learn the size without decoding the pixels.
    EXPECT_FALSE(picture->IsDecoded());
    SkinSurface surface;
    SetSurfacePicture(surface, picture, QSize(10, 10));
    // The area is the given client size plus 100 each way: 10 + 100 = 110.
    EXPECT_EQ(surface.Extent(), QSize(110, 110));

    // 16 by 12 device pixels, which at ratio 2 is the 8 by 6 logical part drawn below.
    QImage target(QSize(8, 6) * 2, QImage::Format_RGB32);
    target.setDevicePixelRatio(2);
    target.fill(Qt::white);
    {
        // The inner block ends the painter before the target's pixels are read.
        QPainter painter(&target);
        DrawSurfacePart(painter, surface, QPoint(9, 5), QSize(8, 6));
    }
    EXPECT_EQ(surface.Picture().devicePixelRatio(), 2.0);
    // Logical origin 9, 5 is device pixel 18, 10 of the double. One device pixel to the right is
    // 19, a column that an enlarged plain picture could not show, and the far corner is 18 + 15 =
    // 33 and 10 + 11 = 21.
    EXPECT_EQ(target.pixel(0, 0), qRgb(18, 10, 2));
    EXPECT_EQ(target.pixel(1, 0), qRgb(19, 10, 2));
    EXPECT_EQ(target.pixel(15, 11), qRgb(33, 21, 2));

    // Beyond the picture, inside the surface's area: black.
    target.fill(Qt::white);
    {
        QPainter painter(&target);
        DrawSurfacePart(painter, surface, QPoint(26, 16), QSize(8, 6));
    }
    // The part starts at device pixel 52, 32, so target pixel 7, 7 is the double's last one, 59,
    // 39, and column 8 would be column 60, already outside it.
    EXPECT_EQ(target.pixel(7, 7), qRgb(59, 39, 2));
    EXPECT_EQ(target.pixel(8, 7), qRgb(0, 0, 0));
    EXPECT_EQ(target.pixel(15, 11), qRgb(0, 0, 0));
}

}  // namespace
}  // namespace tessarin
