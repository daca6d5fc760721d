/*
 * Tests how numbers and switches are read from the settings file and written to it, with the
 * application's folders redirected by ScopedAppPaths.
 */
#include "shell/settings/settings_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "shell/app_paths.h"
#include "support/scoped_app_paths.h"

namespace tessarin {
namespace {

using testing::ScopedAppPaths;

TEST(SettingsFile, OnlyTheNumberOneMeansOn) {
    ScopedAppPaths paths;
    // Nothing has been written yet: a missing file reads as 0 and as off.
    EXPECT_EQ(ReadSettingsNumber(kKeyColorSection, kLightingViewKey), 0);
    EXPECT_FALSE(ReadSettingsSwitch(kKeyColorSection, kLightingViewKey));

    // The test writes the file directly, so it has to create the folder itself.
    std::filesystem::create_directories(paths.paths().dataFolder);
    struct Case {
        const char* stored;
        int number;
    };
    // Leading blanks and a sign are accepted, and reading stops at the first character that is no
    // digit, so "  1x" gives 1. Text without a number gives 0, and values beyond 32 bits stop at
    // the nearest limit.
    const Case cases[] = {
        {"1", 1},
        {"2", 2},
        {"  1x", 1},
        {"+1", 1},
        {"-1", -1},
        {"one", 0},
        {"99999999999", 2147483647},
        {"-99999999999", -2147483648},
    };
    for (const Case& c : cases) {
        testing::WriteText(SettingsFilePath(), std::string("[KEYCOLOR]\nDengCheck=") + c.stored);
        EXPECT_EQ(ReadSettingsNumber(kKeyColorSection, kLightingViewKey), c.number) << c.stored;
        EXPECT_EQ(ReadSettingsSwitch(kKeyColorSection, kLightingViewKey), c.number == 1);
    }
}

TEST(SettingsFile, TheFirstWriteCreatesTheDataFolderAndTheFile) {
    ScopedAppPaths paths;
    ASSERT_TRUE(WriteSettingsNumber(kKeyColorSection, kLightingViewKey, 1));
    EXPECT_TRUE(ReadSettingsSwitch(kKeyColorSection, kLightingViewKey));

    // The folder disappears between two writes, so the second one has to create it again.
    std::filesystem::remove_all(paths.paths().dataFolder);
    ASSERT_TRUE(WriteSettingsNumber(kKeyColorSection, kLightingViewKey, 0));
    auto bytes = testing::ReadBytes(SettingsFilePath());
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "[KEYCOLOR]\nDengCheck=0\n");
}

}  // namespace
}  // namespace tessarin
