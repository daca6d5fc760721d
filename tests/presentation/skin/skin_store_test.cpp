/*
 * Fills surfaces from picture files below a temporary program folder and checks what drawing them
 * leaves on a canvas. The fixture points the global application paths at that folder, which is how
 * relative names such as Skins/a.png are found. SkinStore fills the surfaces of one dialog kind
 * from a list and remembers the result, while the decoding of pixels waits until a picture is
 * drawn, asked for or decoded explicitly.
 */
#include "presentation/skin/skin_store.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <vector>

#include "presentation/skin/skin_pictures.h"
#include "shell/app_paths.h"
#include "support/temp_folder.h"

namespace tessarin {
namespace {

using testing::CoordinatePicture;
using testing::CutInsidePixels;
using testing::SavePicture;
using testing::TempFolder;

class SkinStoreTest : public ::testing::Test {
  protected:
    // The paths are shared by the program, so the old ones are kept here and put back in the
    // destructor for the tests that follow.
    SkinStoreTest() : previous_(GetAppPaths()) {
        SetAppPaths({.programFolder = temp_.path(), .dataFolder = {}, .configFolder = {}});
        std::filesystem::create_directory(temp_ / "Skins");
        SavePicture(CoordinatePicture(20, 10, 1), temp_ / "Skins" / "a.png");
        SavePicture(CoordinatePicture(20, 10, 2), temp_ / "Skins" / "b.png");
    }
    ~SkinStoreTest() override { SetAppPaths(previous_); }

    TempFolder temp_;
    AppPaths previous_;
};

// Neither black nor a colour of the test pictures, so a pixel that was never drawn can be told
// from one drawn black.
constexpr QRgb kUntouched = qRgb(7, 77, 177);

// What drawing the part of the surface at origin, of the given size, leaves on a fresh canvas.
QImage Drawn(const SkinSurface& surface, QPoint origin, QSize size) {
    QImage canvas(size, QImage::Format_RGB32);
    canvas.fill(kUntouched);
    QPainter painter(&canvas);
    DrawSurfacePart(painter, surface, origin, size);
    // The painter still refers to the canvas, so it has to finish before the image is returned.
    painter.end();
    return canvas;
}

TEST_F(SkinStoreTest, FillSurfaceShowsThePictureOnABlackAreaLargerThanTheClient) {
    SkinSurface surface;
    ASSERT_TRUE(FillSurface(surface, "Skins/a.png", QSize(50, 30)));
    // 50 + 100 by 30 + 100. The canvas below is 10 larger each way, so its pixels past 149, 129
    // show that drawing stops at the area's edge.
    EXPECT_EQ(surface.Extent(), QSize(150, 130));
    const QImage whole = Drawn(surface, QPoint(0, 0), QSize(160, 140));
    EXPECT_EQ(whole.pixel(19, 9), qRgb(19, 9, 1));
    EXPECT_EQ(whole.pixel(20, 9), qRgb(0, 0, 0));
    EXPECT_EQ(whole.pixel(19, 10), qRgb(0, 0, 0));
    EXPECT_EQ(whole.pixel(149, 129), qRgb(0, 0, 0));
    EXPECT_EQ(whole.pixel(150, 5), kUntouched);
    EXPECT_EQ(whole.pixel(5, 130), kUntouched);

    // From origin 18, 8 the part's pixel 1, 1 is the picture's last one, 19, 9; pixel 2, 1 would
    // be column 20 and is black.
    const QImage part = Drawn(surface, QPoint(18, 8), QSize(4, 4));
    EXPECT_EQ(part.pixel(0, 0), qRgb(18, 8, 1));
    EXPECT_EQ(part.pixel(1, 1), qRgb(19, 9, 1));
    EXPECT_EQ(part.pixel(2, 1), qRgb(0, 0, 0));
    EXPECT_EQ(part.pixel(3, 3), qRgb(0, 0, 0));

    // A failed fill also drops the picture the surface had before, and drawing it then leaves the
    // canvas alone instead of painting black.
    EXPECT_FALSE(FillSurface(surface, "Skins/gone.png", QSize(50, 30)));
    EXPECT_FALSE(surface.HasPicture());
    EXPECT_EQ(Drawn(surface, QPoint(0, 0), QSize(4, 4)).pixel(0, 0), kUntouched);
}

TEST_F(SkinStoreTest, TransparencyIsLaidOverBlackAndALargePictureIsCutToTheArea) {
    QImage see(300, 10, QImage::Format_ARGB32);
    see.fill(QColor(200, 100, 50));
    see.setPixelColor(0, 0, QColor(200, 100, 50, 0));
    see.setPixelColor(1, 0, QColor(200, 100, 50, 128));
    SavePicture(see, temp_ / "Skins" / "see.png");
    SkinSurface surface;
    ASSERT_TRUE(FillSurface(surface, "Skins/see.png", QSize(10, 10)));
    const QImage drawn = Drawn(surface, QPoint(0, 0), QSize(200, 120));
    EXPECT_EQ(drawn.pixel(0, 0), qRgb(0, 0, 0));
    // Half covered over black: 200 * 128 / 255 is about 100, with 2 allowed for rounding.
    EXPECT_NEAR(qRed(drawn.pixel(1, 0)), 100, 2);
    EXPECT_EQ(drawn.pixel(2, 0), qRgb(200, 100, 50));
    EXPECT_EQ(drawn.pixel(109, 9), qRgb(200, 100, 50));
    // The area is 110 wide, so column 109 is the last one drawn of a picture that has 300.
    EXPECT_EQ(drawn.pixel(110, 9), kUntouched);
    EXPECT_EQ(drawn.pixel(109, 10), qRgb(0, 0, 0));
}

TEST_F(SkinStoreTest, FillsAKindsSurfacesOnceAndRemembersWhetherAllLoaded) {
    SkinStore store;
    const std::vector<std::filesystem::path> pictures{"Skins/a.png", "Skins/gone.png",
                                                      "Skins/b.png"};
    EXPECT_FALSE(store.IsFilled(SkinDialogKind::Profile));
    // One missing file makes the result false, yet the kind counts as filled and the other two
    // pictures are loaded. Surfaces 11 to 13 follow the order of the list.
    EXPECT_FALSE(store.FillOnce(SkinDialogKind::Profile, pictures, QSize(10, 10)));
    EXPECT_TRUE(store.IsFilled(SkinDialogKind::Profile));
    EXPECT_EQ(store.Surface(11)->Picture().pixel(0, 0), qRgb(0, 0, 1));
    EXPECT_FALSE(store.Surface(12)->HasPicture());
    EXPECT_EQ(store.Surface(13)->Picture().pixel(0, 0), qRgb(0, 0, 2));
    EXPECT_FALSE(store.Surface(14)->HasPicture());

    // A file named twice is decoded once and shared.
    const std::vector<std::filesystem::path> good{"Skins/b.png", "Skins/b.png"};
    // The kind is already filled, so the new list is ignored: the remembered false comes back and
    // surface 11 keeps blue 1, although both new files exist.
    EXPECT_FALSE(store.FillOnce(SkinDialogKind::Profile, good, QSize(10, 10)));
    EXPECT_EQ(store.Surface(11)->Picture().pixel(0, 0), qRgb(0, 0, 1));
    EXPECT_TRUE(store.FillOnce(SkinDialogKind::Composite, good, QSize(10, 10)));
    EXPECT_TRUE(store.Surface(27)->HasPicture());
    // Equal addresses mean that both surfaces use the same pixel memory, not two equal copies.
    EXPECT_EQ(store.Surface(26)->Picture().constBits(), store.Surface(27)->Picture().constBits());
    EXPECT_EQ(store.Surface(27)->Extent(), QSize(110, 110));
    // A number that has no surface gives null, so callers with a computed number have to check.
    EXPECT_EQ(store.Surface(46), nullptr);
    EXPECT_EQ(&GetSkinStore(), &GetSkinStore());
}

// Start-up reads only the pictures' headers; each picture is decoded when first drawn, and a
// file whose header passes but whose data is broken is drawn black instead of failing later.
TEST_F(SkinStoreTest, PicturesAreDecodedWhenFirstDrawnAndABrokenOneDrawsBlack) {
    const std::filesystem::path whole = temp_ / "Skins" / "a.png";
    const std::filesystem::path cut = temp_ / "Skins" / "cut.png";
    std::filesystem::copy_file(whole, cut);
    CutInsidePixels(cut);
    SkinStore store;
    const std::vector<std::filesystem::path> pictures{"Skins/a.png", "Skins/cut.png"};
    // True although cut.png is damaged: its header is intact, and filling looks no further.
    ASSERT_TRUE(store.FillOnce(SkinDialogKind::Profile, pictures, QSize(10, 10)));
    SkinSurface& plain = *store.Surface(11);
    SkinSurface& broken = *store.Surface(12);
    EXPECT_FALSE(plain.source->IsDecoded());
    EXPECT_FALSE(broken.source->IsDecoded());
    EXPECT_EQ(broken.source->Size(), QSize(20, 10));

    EXPECT_EQ(Drawn(plain, QPoint(3, 4), QSize(1, 1)).pixel(0, 0), qRgb(3, 4, 1));
    EXPECT_TRUE(plain.source->IsDecoded());
    // Drawing one surface decodes that surface's picture only.
    EXPECT_FALSE(broken.source->IsDecoded());
    // Black and not kUntouched, so the broken picture's area really was painted.
    EXPECT_EQ(Drawn(broken, QPoint(3, 4), QSize(1, 1)).pixel(0, 0), qRgb(0, 0, 0));

    store.Decode(SkinDialogKind::Profile);
    // Holds for the broken picture too, so the flag says that decoding is done, not that it gave a
    // picture.
    EXPECT_TRUE(broken.source->IsDecoded());
}

}  // namespace
}  // namespace tessarin
