/*
 * Compares the main window's pictures pixel by pixel, using the button rectangles of Main.ini to
 * decide where to look. Inside a button the state pictures must differ enough to be noticed; away
 * from the controls, and on the G keys that look disabled, they must nearly agree. ShownRegion
 * turns a button's place into the area of the state picture it shows, one pixel up and left, and
 * MeanDifference gives the figure that most thresholds apply to.
 */
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "generated_skin.h"

namespace tessarin::test {
namespace {

struct MainPictures {
    QImage back = LoadSkinPicture(*SkinValue("Main.ini", "SCREEN", "Main"));
    QImage normal = LoadSkinPicture("main_normal.jpg");
    QImage over = LoadSkinPicture("main_over.jpg");
    QImage down = LoadSkinPicture("main_down.jpg");
    QImage disable = LoadSkinPicture("main_disable.jpg");
};

// Colours (10,20,30) and (12,50,25) differ by 2, 30 and 5, which gives 30. Opacity is ignored.
int ChannelDifference(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

// Mean of the largest channel difference per pixel; b is read shifted by the offset.
double MeanDifference(const QImage& a, const QImage& b, const QRect& region,
                      QPoint offset = QPoint(0, 0)) {
    long long sum = 0;
    // QRect's bottom and right are the last row and column inside it, hence the inclusive bounds.
    for (int y = region.top(); y <= region.bottom(); ++y) {
        for (int x = region.left(); x <= region.right(); ++x) {
            sum += ChannelDifference(a.pixel(x, y), b.pixel(x + offset.x(), y + offset.y()));
        }
    }
    // The region must not be empty, or this divides by zero.
    return static_cast<double>(sum) / (region.width() * region.height());
}

// What a button placed at the rectangle shows of a state picture.
QRect ShownRegion(const std::string& key) {
    const auto rect = SkinRect("Main.ini", "BUTTONINFO", key);
    // ASSERT cannot be used in a function that returns a value. The one-pixel fallback lets the
    // caller carry on after the failure without dividing by zero.
    EXPECT_TRUE(rect) << key;
    return rect ? rect->translated(-1, -1) : QRect(0, 0, 1, 1);
}

const std::vector<std::string> kSampleButtons = {"KEY_001", "KEY_01E", "KEY_039", "KEY_0ED",
                                                 "FUNC_G1", "KEY_FN",  "KEY_0CD", "KEY_04E"};

// Hovering needs only a mild change, pressing and assigning a strong one. The assigned look is
// also held against the hovered and pressed ones, as two pictures can each differ from the normal
// one and still look alike.
TEST(SkinLayoutAgreementTest, HoveredPressedAndAssignedKeysLookClearlyDifferent) {
    const MainPictures pictures;
    for (const std::string& key : kSampleButtons) {
        const QRect region = ShownRegion(key);
        EXPECT_GT(MeanDifference(pictures.normal, pictures.over, region), 6.0) << key;
        EXPECT_GT(MeanDifference(pictures.normal, pictures.down, region), 30.0) << key;
        EXPECT_GT(MeanDifference(pictures.normal, pictures.disable, region), 30.0) << key;
        EXPECT_GT(MeanDifference(pictures.over, pictures.disable, region), 30.0) << key;
        EXPECT_GT(MeanDifference(pictures.down, pictures.disable, region), 30.0) << key;
    }
}

TEST(SkinLayoutAgreementTest, ButtonsChangeWithTheirStates) {
    const MainPictures pictures;
    for (const std::string key :
         {"CONTROL2_APPLY", "FUNC_PROFILE1", "FUNC_REPORT2", "CONTROL_CLOSE", "FUNC_MACRO",
          "FLIP_1", "VELMOR_LINK", "LOCK_AB"}) {
        EXPECT_GT(MeanDifference(pictures.normal, pictures.over, ShownRegion(key)), 3.0) << key;
    }
    // Apply's disabled look, the selected profile and rate, the pressed link.
    for (const std::string key :
         {"CONTROL2_APPLY", "FUNC_PROFILE1", "FUNC_REPORT2", "VELMOR_LINK"}) {
        EXPECT_GT(MeanDifference(pictures.normal, pictures.disable, ShownRegion(key)), 3.0) << key;
    }
}

TEST(SkinLayoutAgreementTest, DisabledGKeysLookTheSameInEveryPicture) {
    const MainPictures pictures;
    for (const std::string key : {"FUNC_G6", "FUNC_G9"}) {
        const QRect region = ShownRegion(key);
        EXPECT_LT(MeanDifference(pictures.normal, pictures.over, region), 4.0) << key;
        EXPECT_LT(MeanDifference(pictures.normal, pictures.disable, region), 4.0) << key;
    }
}

TEST(SkinLayoutAgreementTest, PicturesAgreeFarFromEveryControl) {
    const MainPictures pictures;
    std::vector<QRect> controls;
    for (const std::string& key : SectionKeys("Main.ini", "BUTTONINFO")) {
        // Grows each control by 12 pixels on every side, so a control 20 wide blocks 44 columns.
        controls.push_back(SkinRect("Main.ini", "BUTTONINFO", key)->adjusted(-12, -12, 12, 12));
    }
    const QRect inner = WindowRect("Main.ini").adjusted(16, 16, -16, -16);
    int sampled = 0;
    // Samples every fifth pixel in both directions, about one in 25.
    for (int y = inner.top(); y <= inner.bottom(); y += 5) {
        for (int x = inner.left(); x <= inner.right(); x += 5) {
            const QPoint point(x, y);
            if (std::any_of(controls.begin(), controls.end(),
                            [&](const QRect& rect) { return rect.contains(point); })) {
                continue;
            }
            ++sampled;
            const QRgb normal = pictures.normal.pixel(point);
            // JPEG is lossy, so the same artwork may decode slightly differently in each picture;
            // up to 4 per channel is accepted. The first larger difference ends the test.
            for (const QImage* other : {&pictures.over, &pictures.down, &pictures.disable}) {
                ASSERT_LE(ChannelDifference(normal, other->pixel(point)), 4) << x << "," << y;
            }
        }
    }
    // Keeps the test from passing without having compared much, as when the grown controls cover
    // nearly the whole window.
    EXPECT_GT(sampled, 500);
}

TEST(SkinLayoutAgreementTest, ButtonsMeetTheBackgroundWithoutASeam) {
    const MainPictures pictures;
    for (const std::string& key : kSampleButtons) {
        // For a button at 100,50 the background pixel 100,50 is compared with pixel 99,49 of the
        // normal picture.
        const QRect placed = *SkinRect("Main.ini", "BUTTONINFO", key);
        // The button at its place shows the normal picture from one pixel up and left.
        EXPECT_LT(MeanDifference(pictures.back, pictures.normal, placed, QPoint(-1, -1)), 3.0)
            << key;
    }
}

}  // namespace
}  // namespace tessarin::test
