#include "presentation/skin/button_caption.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>

#include "presentation/skin/png_button.h"
#include "presentation/skin/skin_pictures.h"

namespace tessarin {
namespace {

using testing::InkBounds;
using testing::InkMass;
using testing::SolidPicture;

TEST(RotatedCaptionRect, MovesTheLeftAndBottomEdgesByTheTruncatedTerms) {
    // 26.8 degrees: cos 0.89259, sin 0.45088.
    // Short text: left + 23 - 3; bottom up by 6 - 7, that is down by one.
    EXPECT_EQ(RotatedCaptionRect(QRect(0, 0, 100, 40), QSize(60, 16), 268),
              QRect(QPoint(20, 0), QPoint(99, 40)));
    // Text too long for the width: the left edge stays; bottom up by 6 - 2.
    EXPECT_EQ(RotatedCaptionRect(QRect(10, 10, 40, 40), QSize(60, 5), 268),
              QRect(QPoint(10, 10), QPoint(49, 45)));
}

class RotatedCaptionTest : public ::testing::Test {
  protected:
    RotatedCaptionTest() { window_.resize(200, 100); }

    // The caption of the main window's profile name button: left and bottom aligned, turned
    // by 26.8 degrees.
    QImage DrawProfileName(bool rotated) {
        CPngButton button(&window_);
        button.setGeometry(0, 0, 160, 70);
        button.SetStatePictures({&surface_, &surface_, &surface_, &surface_, &surface_}, false);
        button.SetPicturePosition(QPoint(10, 10));
        button.setText(QStringLiteral("Profile 1"));
        const QColor white(Qt::white);
        button.SetTextStyle(true, 10, QStringLiteral("Arial Unicode MS"),
                            {white, white, white, white, white},
                            kTextLeft | kTextBottom | kTextSingleLine);
        button.SetRotation(268, rotated);
        return button.grab().toImage();
    }

    QWidget window_;
    SkinSurface surface_{SolidPicture(300, 200, QColor(20, 20, 20))};
};

TEST_F(RotatedCaptionTest, IsDrawnHeavyAndCentred) {
    const QRgb background = qRgb(20, 20, 20);
    const QImage heavy = DrawProfileName(true);
    const QRect ink = InkBounds(heavy, background);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GT(ink.height(), 20);  // turned, not flat
    EXPECT_LE(std::abs(ink.center().x() - 80), 4) << ink.center().x();
    EXPECT_LE(std::abs(ink.center().y() - 35), 4) << ink.center().y();

    // Without the rotated flag: normal weight and no centring.
    const QImage plain = DrawProfileName(false);
    EXPECT_GT(InkMass(heavy, background), InkMass(plain, background) * 5 / 4);
    const QRect plainInk = InkBounds(plain, background);
    EXPECT_GT(std::abs(plainInk.center().x() - 80), 20) << plainInk.center().x();
}

TEST(CaptionFont, TakesTheHeightFromThePointSizeAndTheWeightFromTheRotation) {
    CaptionStyle style;
    style.pointSize = 10;
    EXPECT_EQ(CaptionFont(style, 96).pixelSize(), 13);
    EXPECT_EQ(CaptionFont(style, 96).weight(), kCaptionNormalWeight);
    style.rotated = true;
    EXPECT_EQ(CaptionFont(style, 96).weight(), kCaptionRotatedWeight);
}

}  // namespace
}  // namespace tessarin
