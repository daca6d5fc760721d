#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include <string>

#include "skingen/app_icons.h"

namespace tessarin::skingen {
namespace {

// The application icon skingen drew into the build's icon theme, at every size.
TEST(ThemeIconsTest, EverySizeIsDrawnSquareAndVisible) {
    for (const int size : kThemeIconSizes) {
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        const QImage icon(QString::fromStdString(std::string(TESSARIN_THEME_FOLDER) + "/" + name +
                                                 "/apps/" + kThemeIconName + ".png"));
        ASSERT_FALSE(icon.isNull()) << name;
        EXPECT_EQ(icon.size(), QSize(size, size)) << name;
        EXPECT_TRUE(icon.hasAlphaChannel()) << name;
        // Transparent corners, an opaque middle.
        EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0) << name;
        EXPECT_EQ(qAlpha(icon.pixel(size / 2, size / 2)), 255) << name;
    }
}

}  // namespace
}  // namespace tessarin::skingen
