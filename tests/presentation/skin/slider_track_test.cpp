// The slider track that the program clicks on against the pictures the build draws.
#include "presentation/skin/slider_track.h"

#include <QImage>
#include <QString>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "support/scoped_app_paths.h"

namespace tessarin::testing {
namespace {

QImage SkinSliderPicture(int number) {
    const std::filesystem::path file = BinFolder() / "Skins" / (std::to_string(number) + ".bmp");
    return QImage(QString::fromStdString(file.string()));
}

// Brightness pictures 0 to 5 and speed pictures 6 to 11: the knob (white at its centre) of the
// picture of position p sits on tick p of the track, and on no other tick.
TEST(SliderTrack, TheKnobOfEachSkinPictureSitsOnItsTick) {
    if (!std::filesystem::exists(BinFolder() / "Skins" / "0.bmp")) {
        GTEST_SKIP() << "no skin in " << BinFolder();
    }
    constexpr int kPositions = 6;
    for (int number = 0; number < 2 * kPositions; ++number) {
        const QImage picture = SkinSliderPicture(number);
        ASSERT_FALSE(picture.isNull()) << number;
        const SliderTrack track = SliderTrackOf(picture.width(), picture.height());
        for (int tick = 0; tick < kPositions; ++tick) {
            const double x = track.left + (track.right - track.left) * tick / (kPositions - 1);
            const bool white =
                picture.pixelColor(static_cast<int>(x), picture.height() / 2) == QColor(Qt::white);
            EXPECT_EQ(white, tick == number % kPositions) << number << ".bmp, tick " << tick;
            EXPECT_EQ(NearestTick(track, x, 0, kPositions - 1), tick);
        }
    }
}

TEST(SliderTrack, BeyondItsEndsTheNearestTickIsTheEnd) {
    const SliderTrack track = SliderTrackOf(230, 24);
    EXPECT_EQ(NearestTick(track, -50, 0, 5), 0);
    EXPECT_EQ(NearestTick(track, 500, 0, 5), 5);
    EXPECT_EQ(NearestTick(track, 136, 2, 7), 5);
    // A track with no length or a range of one value gives the minimum.
    EXPECT_EQ(NearestTick(SliderTrackOf(8, 24), 4, 0, 5), 0);
    EXPECT_EQ(NearestTick(track, 136, 3, 3), 3);
}

}  // namespace
}  // namespace tessarin::testing
