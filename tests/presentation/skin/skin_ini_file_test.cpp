/*
 * Reads values from a small ini file through CIniFile and checks defaults, length limits and
 * writing.
 */
#include "presentation/skin/skin_ini_file.h"

#include <gtest/gtest.h>

#include <string>

#include "presentation/skin/base_dialog.h"
#include "support/temp_folder.h"

namespace tessarin {
namespace {

using testing::TempFolder;
using testing::WriteText;

TEST(CIniFile, GivesNothingForAnEmptyValueAndKeepsLongNamesOnlyWhenAsked) {
    TempFolder temp;
    const std::string longName(300, 'a');
    WriteText(temp / "Main.ini", "[SCREEN]\nMain=" + longName + "\nMask=\n");
    const CIniFile ini(temp / "Main.ini");

    // The default stands in for a missing key only: Mask is present but empty, so the u"x" passed
    // here is not used.
    EXPECT_EQ(ini.Read("SCREEN", "Mask", u"x"), std::nullopt);
    EXPECT_EQ(ini.Read("SCREEN", "Gone"), std::nullopt);
    EXPECT_EQ(ini.Read("SCREEN", "Gone", u"1,1,1,1,x"), u"1,1,1,1,x");
    EXPECT_EQ(ini.Read("SCREEN", "Main")->size(), kIniValueMaxLength);
    EXPECT_EQ(ini.Read("SCREEN", "Main", u"", kScreenValueMaxLength)->size(), 300u);

    // The file has no BUTTONINFO section yet; writing adds it, and the same object reads the value
    // back.
    EXPECT_TRUE(ini.Write("BUTTONINFO", "CONTROL_OK", u"1,2,3,4"));
    EXPECT_EQ(ini.Read("BUTTONINFO", "CONTROL_OK"), u"1,2,3,4");
}

}  // namespace
}  // namespace tessarin
