/*
 * Tests which files beside a target are taken for leftovers of interrupted writes and deleted,
 * either by calling RemoveLeftTemporaries directly or through the cleanup that comes with
 * WriteFileAtomically. Each test works in its own temporary folder. A file has to pass three tests
 * to be removed: its name fits the target, it is a regular file, and no writer holds its lock.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/system/atomic_file.h"
#include "support/temp_folder.h"

namespace tessarin::testing {
namespace {

namespace fs = std::filesystem;

// A file name to create, and whether the cleanup for "profile.fwc" must delete it.
struct LeftName {
    const char* name;
    bool removed;
};

// Beside the target "profile.fwc": only "." + its name + "." + six letters or digits is a
// temporary file of its writer.
constexpr LeftName kNames[] = {
    {".profile.fwc.AbC129", true},
    {".profile.fwc.zzzzzz", true},
    {"profile.fwc", false},
    {".profile.fwc.AbC12", false},
    {".profile.fwc.AbC1234", false},
    {".profile.fwc.AbC-12", false},
    {".profile.fwc.AbC129.bak", false},
    {"profile.fwc.AbC129", false},
    {".Profile.fwc.AbC129", false},
    {".other.fwc.AbC129", false},
    {"..profile.fwc.AbC129", false},
};

TEST(LeftTemporaries, OnlyTheWritersOwnNamesOfThatTargetGo) {
    TempFolder folder;
    for (const LeftName& left : kNames) {
        WriteText(folder / left.name, "left");
    }
    // The count equals the rows marked true in kNames, so a new row of that kind changes it. The
    // target itself is among the files that must stay.
    EXPECT_EQ(RemoveLeftTemporaries(folder / "profile.fwc"), 2);
    for (const LeftName& left : kNames) {
        EXPECT_EQ(fs::exists(folder / left.name), !left.removed) << left.name;
    }
}

// "Folder" and "Link12" both have six letters or digits, so the names fit and only the file type
// keeps these entries.
TEST(LeftTemporaries, FoldersAndLinksOfTheSameNameStay) {
    TempFolder folder;
    fs::create_directory(folder / ".profile.fwc.Folder");
    WriteText(folder / "elsewhere", "not ours");
    fs::create_symlink(folder / "elsewhere", folder / ".profile.fwc.Link12");
    EXPECT_EQ(RemoveLeftTemporaries(folder / "profile.fwc"), 0);
    EXPECT_TRUE(fs::is_directory(folder / ".profile.fwc.Folder"));
    EXPECT_TRUE(fs::is_symlink(folder / ".profile.fwc.Link12"));
    EXPECT_TRUE(fs::exists(folder / "elsewhere"));
}

// A writer holds its temporary file locked while it works: that file is not a leftover.
TEST(LeftTemporaries, AFileAWriterHoldsStaysUntilItLetsGo) {
    TempFolder folder;
    const fs::path busy = folder / ".profile.fwc.Busy12";
    WriteText(busy, "being written");
    // A flock lock belongs to the open file, not to the process, so this descriptor can stand in
    // for another program's writer.
    const int writer = ::open(busy.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    ASSERT_EQ(::flock(writer, LOCK_EX), 0);
    EXPECT_EQ(RemoveLeftTemporaries(folder / "profile.fwc"), 0);
    EXPECT_TRUE(fs::exists(busy));
    ::close(writer);
    // Closing the only descriptor released the lock, so the same call now removes the file.
    EXPECT_EQ(RemoveLeftTemporaries(folder / "profile.fwc"), 1);
    EXPECT_FALSE(fs::exists(busy));
}

// Both leftovers have a valid ending; only the target's name inside them decides which one goes.
TEST(LeftTemporaries, AWriteRemovesThoseOfItsTargetOnly) {
    TempFolder folder;
    WriteText(folder / ".a.fwc.Left12", "left by a killed save of a.fwc");
    WriteText(folder / ".b.fwc.Left12", "left by a killed save of b.fwc");
    const std::uint8_t bytes[] = {1, 2, 3};
    ASSERT_TRUE(WriteFileAtomically(folder / "a.fwc", {bytes}));
    EXPECT_EQ(ReadBytes(folder / "a.fwc"), (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_FALSE(fs::exists(folder / ".a.fwc.Left12"));
    EXPECT_TRUE(fs::exists(folder / ".b.fwc.Left12"));
}

}  // namespace
}  // namespace tessarin::testing
