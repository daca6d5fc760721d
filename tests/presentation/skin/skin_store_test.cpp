#include "presentation/skin/skin_store.h"

#include <gtest/gtest.h>

#include <vector>

#include "presentation/skin/skin_pictures.h"
#include "shell/app_paths.h"
#include "support/temp_folder.h"

namespace tessarin {
namespace {

using testing::CoordinatePicture;
using testing::SavePicture;
using testing::TempFolder;

class SkinStoreTest : public ::testing::Test {
  protected:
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

TEST_F(SkinStoreTest, FillSurfaceDrawsThePictureOnABlackAreaLargerThanTheClient) {
    SkinSurface surface;
    ASSERT_TRUE(FillSurface(surface, "Skins/a.png", QSize(50, 30)));
    EXPECT_EQ(surface.picture.size(), QSize(150, 130));
    EXPECT_EQ(surface.picture.pixel(19, 9), qRgb(19, 9, 1));
    EXPECT_EQ(surface.picture.pixel(20, 9), qRgb(0, 0, 0));
    EXPECT_EQ(surface.picture.pixel(149, 129), qRgb(0, 0, 0));

    EXPECT_FALSE(FillSurface(surface, "Skins/gone.png", QSize(50, 30)));
    EXPECT_FALSE(surface.HasPicture());
}

TEST_F(SkinStoreTest, FillsAKindsSurfacesOnceAndRemembersWhetherAllLoaded) {
    SkinStore store;
    const std::vector<std::filesystem::path> pictures{"Skins/a.png", "Skins/gone.png",
                                                      "Skins/b.png"};
    EXPECT_FALSE(store.IsFilled(SkinDialogKind::Profile));
    EXPECT_FALSE(store.FillOnce(SkinDialogKind::Profile, pictures, QSize(10, 10)));
    EXPECT_TRUE(store.IsFilled(SkinDialogKind::Profile));
    EXPECT_EQ(store.Surface(11)->picture.pixel(0, 0), qRgb(0, 0, 1));
    EXPECT_FALSE(store.Surface(12)->HasPicture());
    EXPECT_EQ(store.Surface(13)->picture.pixel(0, 0), qRgb(0, 0, 2));
    EXPECT_FALSE(store.Surface(14)->HasPicture());

    const std::vector<std::filesystem::path> good{"Skins/b.png", "Skins/b.png"};
    EXPECT_FALSE(store.FillOnce(SkinDialogKind::Profile, good, QSize(10, 10)));
    EXPECT_EQ(store.Surface(11)->picture.pixel(0, 0), qRgb(0, 0, 1));
    EXPECT_TRUE(store.FillOnce(SkinDialogKind::Composite, good, QSize(10, 10)));
    EXPECT_TRUE(store.Surface(27)->HasPicture());
    EXPECT_EQ(store.Surface(46), nullptr);
    EXPECT_EQ(&GetSkinStore(), &GetSkinStore());
}

}  // namespace
}  // namespace tessarin
