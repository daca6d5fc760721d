/*
 * Paints small masks in memory, turns each into a region with RegionFromMask and compares the
 * result with a region built by hand from rectangles. Comparison goes through SameArea, so the way
 * an area is split into rectangles does not matter, except where the rectangle count is checked
 * too.
 */
#include "presentation/skin/mask_region.h"

#include <gtest/gtest.h>

#include "presentation/skin/skin_pictures.h"

namespace tessarin {
namespace {

using testing::SameArea;
using testing::SolidPicture;

TEST(RegionFromMask, WhiteEverywhereIsEmptyAndNoWhiteIsTheWholeRectangle) {
    EXPECT_TRUE(RegionFromMask(SolidPicture(30, 20, Qt::white)).isEmpty());
    const QRegion whole = RegionFromMask(SolidPicture(30, 20, QColor(250, 10, 10)));
    EXPECT_TRUE(SameArea(whole, QRegion(0, 0, 30, 20)));
    // The rows must come back merged: 20 full rows of 30 pixels make one rectangle, not one for
    // each row.
    EXPECT_EQ(whole.rectCount(), 1);
}

TEST(RegionFromMask, HoldsExactlyThePixelsThatAreNotPureWhite) {
    QImage mask = SolidPicture(40, 30, Qt::white);
    for (int y = 5; y < 15; ++y) {
        for (int x = 10; x < 20; ++x) {
            mask.setPixel(x, y, qRgb(0, 0, 0));
        }
    }
    mask.setPixel(30, 20, qRgb(255, 0, 0));
    // One step short of white in blue alone is enough to belong to the shape, so the test for
    // white has no tolerance.
    mask.setPixel(0, 0, qRgb(255, 255, 254));
    mask.setPixel(15, 10, qRgb(255, 255, 255));  // a hole

    const QRegion expected = (QRegion(10, 5, 10, 10) - QRegion(15, 10, 1, 1)) +
                             QRegion(30, 20, 1, 1) + QRegion(0, 0, 1, 1);
    EXPECT_TRUE(SameArea(RegionFromMask(mask), expected));
}

TEST(RegionFromMask, CombinesMoreRunsThanOneBlockHolds) {
    QImage mask = SolidPicture(120, 50, Qt::white);
    QRegion expected;
    for (int y = 0; y < mask.height(); ++y) {
        // The start shifts by one on odd rows, giving a checkerboard: no two black pixels share an
        // edge, so each is a run of its own, 60 in a row and 3000 in all.
        for (int x = (y % 2); x < mask.width(); x += 2) {
            mask.setPixel(x, y, qRgb(0, 0, 0));
            expected += QRect(x, y, 1, 1);
        }
    }
    ASSERT_GT(mask.width() * mask.height() / 2, kMaskRegionBlock);
    EXPECT_TRUE(SameArea(RegionFromMask(mask), expected));
}

TEST(RegionFromMask, EveryPictureFormatGivesTheSameRegion) {
    QImage mask = SolidPicture(30, 20, Qt::white);
    for (int x = 3; x < 12; ++x) {
        mask.setPixel(x, 4, qRgb(0, 0, 0));
        // Row 9 is filled from x = 8 to 16, hence the expected rectangle 8, 9, 9, 1.
        mask.setPixel(x + 5, 9, qRgb(255, 255, 0));
    }
    const QRegion expected = QRegion(3, 4, 9, 1) + QRegion(8, 9, 9, 1);
    for (QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32,
                                  QImage::Format_RGB888, QImage::Format_Indexed8}) {
        SCOPED_TRACE(static_cast<int>(format));
        EXPECT_TRUE(SameArea(RegionFromMask(mask.convertToFormat(format)), expected));
    }
    // Alpha is not looked at: a see-through black pixel is part of the shape.
    QImage seeThrough = mask.convertToFormat(QImage::Format_ARGB32);
    seeThrough.setPixel(20, 15, qRgba(0, 0, 0, 0));
    EXPECT_TRUE(SameArea(RegionFromMask(seeThrough), expected + QRegion(20, 15, 1, 1)));
}

}  // namespace
}  // namespace tessarin
