/*
 * Runs the skingen program as a child process and judges it from outside: by exit code, error text
 * and the files it writes. Bad arguments must give 2 with a usage line, a finished run 0, an
 * unwritable target 1. A finished run is compared byte for byte with a sample of files from the
 * program folder.
 */
#include <gtest/gtest.h>

#include <string>

#include "generated_skin.h"
#include "support/child_process.h"
#include "support/temp_folder.h"

namespace tessarin::test {
namespace {

using testing::ReadBytes;
using testing::RunProgram;
using testing::TempFolder;

TEST(SkingenProgramTest, RefusesWrongArgumentsWithUsage) {
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{}, {"--out"}, {"--bogus", "x"}, {"--out", "a", "extra"}}) {
        const auto run = RunProgram(TESSARIN_SKINGEN, arguments);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find("usage: skingen --out FOLDER"), std::string::npos);
    }
}

TEST(SkingenProgramTest, WritesTheSameSkinAgainIntoAnyFolder) {
    TempFolder folder;
    const auto run = RunProgram(TESSARIN_SKINGEN, {"--out", (folder / "program").string()});
    // ASSERT ends the test here, so a failed run shows its error text instead of a list of
    // differing files.
    ASSERT_EQ(run.exitCode, 0) << run.err;
    for (const std::string file :
         {"Skins/Main.ini", "Skins/Composite.ini", "Skins/Profile.ini", "Skins/main_mask.bmp",
          "Skins/main_back@2x.png", "Skins/Icons/icon_141@2x.png", "Help/index.html"}) {
        EXPECT_EQ(ReadBytes(folder / ("program/" + file)), ReadBytes(ProgramFolder() / file))
            << file;
    }
}

TEST(SkingenProgramTest, ReportsAFolderItCannotWrite) {
    TempFolder folder;
    // A regular file takes the target's path, so no folder can be made there.
    testing::WriteText(folder / "file", "not a folder");
    const auto run = RunProgram(TESSARIN_SKINGEN, {"--out", (folder / "file").string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("skingen: "), std::string::npos);
}

}  // namespace
}  // namespace tessarin::test
