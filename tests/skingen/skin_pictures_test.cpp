/*
 * Checks the skin's picture files themselves: that they load, have the sizes the skin files call
 * for, and differ where the user has to tell them apart. LightingBitmaps and CompositePictures
 * build the names that follow a pattern, while backgrounds and masks are found through the SCREEN
 * section of each skin file. Window sizes come from the background pictures and control sizes from
 * BUTTONINFO, so a change to either has to be matched by the pictures that depend on it.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <string>
#include <vector>

#include "generated_skin.h"

namespace tessarin::test {
namespace {

const std::vector<std::string> kMainStatePictures = {"main_normal.jpg", "main_over.jpg",
                                                     "main_down.jpg", "main_disable.jpg"};

// Gives 56 names: the 20 listed here, 0.bmp to 25.bmp, and jdt1.bmp to jdt10.bmp. The first run of
// numbers starts at 0, the second at 1.
std::vector<std::string> LightingBitmaps() {
    std::vector<std::string> names = {
        "dengup.bmp",    "dengdown.bmp", "leftup.bmp",     "leftdown.bmp", "rightup.bmp",
        "rightdown.bmp", "kuosan.bmp",   "kuosandown.bmp", "julong.bmp",   "julongdown.bmp",
        "upup.bmp",      "updown.bmp",   "downup.bmp",     "downdown.bmp", "user1up.bmp",
        "user1down.bmp", "user2up.bmp",  "user2down.bmp",  "sjsup.bmp",    "sjsdown.bmp",
    };
    for (int n = 0; n <= 25; ++n) {
        names.push_back(std::to_string(n) + ".bmp");
    }
    for (int n = 1; n <= 10; ++n) {
        names.push_back("jdt" + std::to_string(n) + ".bmp");
    }
    return names;
}

// Five sets in three states make 15 names. Only the two macro sets have a disabled picture as
// well, which brings the total to 17.
std::vector<std::string> CompositePictures() {
    std::vector<std::string> names;
    for (const std::string set : {"key", "macro", "macro2", "media", "function"}) {
        for (const std::string state : {"normal", "over", "down"}) {
            names.push_back(set + "_" + state + ".jpg");
        }
    }
    names.emplace_back("macro_disable.jpg");
    names.emplace_back("macro2_disable.jpg");
    return names;
}

// Masks off the opacity byte and accepts exact white only: 0xFFFFFFFF passes, 0xFFFEFFFF does not.
bool IsWhite(QRgb pixel) {
    return (pixel & 0xFFFFFF) == 0xFFFFFF;
}

TEST(SkinPicturesTest, EveryNamedPictureExistsAndDecodes) {
    std::vector<std::string> names = kMainStatePictures;
    for (const std::string name : {"Arrow.jpg", "main_color0.jpg", "main_color1.jpg",
                                   "Profile_normal.jpg", "Profile_over.jpg", "Profile_down.jpg"}) {
        names.push_back(name);
    }
    for (const auto& list : {LightingBitmaps(), CompositePictures()}) {
        names.insert(names.end(), list.begin(), list.end());
    }
    // Backgrounds and masks are looked up by key, so renaming one in a skin file needs no change
    // here.
    for (const std::string ini : {"Main.ini", "Composite.ini", "Profile.ini"}) {
        for (const std::string key : {"Main", "Mask"}) {
            const auto value = SkinValue(ini, "SCREEN", key);
            ASSERT_TRUE(value) << ini << " " << key;
            names.push_back(*value);
        }
    }
    // Goes through all 89 names without stopping, so one run reports every picture that fails to
    // load.
    for (const std::string& name : names) {
        EXPECT_FALSE(LoadSkinPicture(name).isNull()) << name;
    }
}

TEST(SkinPicturesTest, StatePicturesShareTheBackgroundsSize) {
    // A background that fails to load gives an empty rectangle, which satisfies both upper limits;
    // the size comparisons below then fail against any state picture that does load.
    const QRect main = WindowRect("Main.ini");
    EXPECT_LE(main.width(), 1340);
    EXPECT_LE(main.height(), 640);
    for (const std::string& name : kMainStatePictures) {
        EXPECT_EQ(LoadSkinPicture(name).size(), main.size()) << name;
    }
    for (const std::string& name : CompositePictures()) {
        EXPECT_EQ(LoadSkinPicture(name).size(), WindowRect("Composite.ini").size()) << name;
    }
    for (const std::string name : {"Profile_normal.jpg", "Profile_over.jpg", "Profile_down.jpg"}) {
        EXPECT_EQ(LoadSkinPicture(name).size(), WindowRect("Profile.ini").size()) << name;
    }
}

TEST(SkinPicturesTest, MasksAreWhiteOutsideTheShapeOnly) {
    for (const std::string ini : {"Main.ini", "Composite.ini", "Profile.ini"}) {
        const QImage mask = LoadSkinPicture(*SkinValue(ini, "SCREEN", "Mask"));
        // Control positions are relative to the window, so they can be used as mask pixels only
        // when both have the same size.
        ASSERT_EQ(mask.size(), WindowRect(ini).size()) << ini;
        const int w = mask.width();
        const int h = mask.height();
        // The last column and row are w - 1 and h - 1. All four corners must be white, so a plain
        // rectangular shape filling the window fails.
        for (const QPoint corner :
             {QPoint(0, 0), QPoint(w - 1, 0), QPoint(0, h - 1), QPoint(w - 1, h - 1)}) {
            EXPECT_TRUE(IsWhite(mask.pixel(corner))) << ini;
        }
        // An entirely white mask would pass the corner check but fails here.
        EXPECT_FALSE(IsWhite(mask.pixel(w / 2, h / 2))) << ini;
        // Every control lies wholly in the shape.
        for (const std::string& key : SectionKeys(ini, "BUTTONINFO")) {
            // Only the four corners and the centre are sampled. QRect's corners lie inside the
            // rectangle: one at 10,10 that is 20 wide and 8 high ends at 29,17, so a control may
            // reach the last pixel of the shape.
            const QRect rect = *SkinRect(ini, "BUTTONINFO", key);
            for (const QPoint point : {rect.topLeft(), rect.topRight(), rect.bottomLeft(),
                                       rect.bottomRight(), rect.center()}) {
                EXPECT_FALSE(IsWhite(mask.pixel(point))) << ini << " " << key;
            }
        }
    }
}

TEST(SkinPicturesTest, LightingBitmapsHaveTheSizesOfTheirControls) {
    struct Expected {
        std::string picture;
        std::string control;
    };
    // A selection, not every bitmap. For numbered series it takes the first and the last picture:
    // 0 and 5 for the light slider, 6 and 11 for the speed slider, 1 and 10 for the jdt series.
    const std::vector<Expected> expected = {
        {"dengup.bmp", "CONTROL_DengStaPic"},     {"dengdown.bmp", "CONTROL_EnableMedia"},
        {"leftup.bmp", "CONTROL_BLFXLStaPic"},    {"rightdown.bmp", "CONTROL_BLFXRStaPic"},
        {"kuosan.bmp", "CONTROL_BLFXLStaPic2"},   {"downdown.bmp", "CONTROL_BLFXRStaPic3"},
        {"user1up.bmp", "CONTROL_USERgjStaPic1"}, {"user2down.bmp", "CONTROL_USERgjStaPic2"},
        {"sjsup.bmp", "CONTROL_LEDsjsStaPic"},    {"sjsdown.bmp", "CONTROL_HXsjsStaPic"},
        {"0.bmp", "CONTROL_LightSlider"},         {"5.bmp", "CONTROL_LightSlider"},
        {"6.bmp", "CONTROL_SpeedSlider"},         {"11.bmp", "CONTROL_SpeedSlider"},
        {"jdt1.bmp", "CONTROL_JDTStatic"},        {"jdt10.bmp", "CONTROL_JDTStatic"},
    };
    for (const Expected& pair : expected) {
        const auto rect = SkinRect("Main.ini", "BUTTONINFO", pair.control);
        ASSERT_TRUE(rect) << pair.control;
        // The sizes must be equal; a bitmap that is merely smaller than its control fails too.
        EXPECT_EQ(LoadSkinPicture(pair.picture).size(), rect->size()) << pair.picture;
    }
}

TEST(SkinPicturesTest, AnimationFramesAndSliderPositionsAllDiffer) {
    // Compares every pair within one list, so ten names make 45 comparisons; pictures from
    // different calls are never compared. Two pictures that both fail to load are equal null
    // images and are reported as well.
    const auto allDifferent = [](const std::vector<std::string>& names) {
        for (std::size_t a = 0; a < names.size(); ++a) {
            for (std::size_t b = a + 1; b < names.size(); ++b) {
                EXPECT_NE(LoadSkinPicture(names[a]), LoadSkinPicture(names[b]))
                    << names[a] << " " << names[b];
            }
        }
    };
    allDifferent({"0.bmp", "1.bmp", "2.bmp", "3.bmp", "4.bmp", "5.bmp"});
    allDifferent({"6.bmp", "7.bmp", "8.bmp", "9.bmp", "10.bmp", "11.bmp"});
    allDifferent({"jdt1.bmp", "jdt2.bmp", "jdt3.bmp", "jdt4.bmp", "jdt5.bmp", "jdt6.bmp",
                  "jdt7.bmp", "jdt8.bmp", "jdt9.bmp", "jdt10.bmp"});
    allDifferent({"dengup.bmp", "dengdown.bmp"});
    // One list for both buttons, so user1 must also differ from user2, not just up from down.
    allDifferent({"user1up.bmp", "user1down.bmp", "user2up.bmp", "user2down.bmp"});
}

TEST(SkinPicturesTest, IconsAreDistinctTransparentSquares) {
    std::vector<QImage> icons;
    for (const std::string name : {"icon_128.png", "icon_141.png", "icon_142.png"}) {
        const QImage icon = LoadSkinPicture("Icons/" + name);
        // Stops here because the pixel reads below need a loaded picture.
        ASSERT_FALSE(icon.isNull()) << name;
        EXPECT_EQ(icon.size(), QSize(64, 64)) << name;
        EXPECT_TRUE(icon.hasAlphaChannel()) << name;
        // The corner must be fully transparent and the centre fully opaque, which rules out both a
        // filled square and an empty picture.
        EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0) << name;
        EXPECT_EQ(qAlpha(icon.pixel(32, 32)), 255) << name;
        icons.push_back(icon.convertToFormat(QImage::Format_ARGB32));
    }
    for (std::size_t a = 0; a < icons.size(); ++a) {
        for (std::size_t b = a + 1; b < icons.size(); ++b) {
            int differing = 0;
            for (int y = 0; y < 64; ++y) {
                for (int x = 0; x < 64; ++x) {
                    differing += icons[a].pixel(x, y) != icons[b].pixel(x, y) ? 1 : 0;
                }
            }
            // More than a quarter of the 4096 pixels must differ, so at least 1025; a small mark
            // on a shared design is not enough. The numbers in the message are positions in the
            // name list above, starting at 0.
            EXPECT_GT(differing, 64 * 64 / 4) << a << " " << b;
        }
    }
}

}  // namespace
}  // namespace tessarin::test
