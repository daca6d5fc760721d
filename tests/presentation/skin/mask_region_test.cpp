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
        for (int x = (y % 2); x < mask.width(); x += 2) {
            mask.setPixel(x, y, qRgb(0, 0, 0));
            expected += QRect(x, y, 1, 1);
        }
    }
    ASSERT_GT(mask.width() * mask.height() / 2, kMaskRegionBlock);
    EXPECT_TRUE(SameArea(RegionFromMask(mask), expected));
}

}  // namespace
}  // namespace tessarin
