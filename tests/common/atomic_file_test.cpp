/*
 * Runs WriteFileAtomically in a real temporary folder: a successful write replaces the whole old
 * content with the given pieces joined in order, and a failed one returns false and leaves the old
 * bytes in place.
 */
#include "platform/system/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/temp_folder.h"

namespace tessarin {
namespace {

using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

TEST(AtomicFile, WritesPiecesInOrderAndReplacesTheOldFile) {
    TempFolder temp;
    const auto target = temp / "file.bin";
    // The old file is much longer than the new content, 1000 bytes against 5, so any tail left
    // over from it would show in the comparison.
    WriteBytes(target, std::vector<std::uint8_t>(1000, 0xEE));
    const std::uint8_t a[] = {1, 2, 3};
    const std::uint8_t b[] = {4, 5};
    ASSERT_TRUE(WriteFileAtomically(target, {a, b}));
    EXPECT_EQ(ReadBytes(target), (std::vector<std::uint8_t>{1, 2, 3, 4, 5}));
    // No temporary file is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.path()), {}), 1);
}

TEST(AtomicFile, FailureLeavesTheOldFileAsItWas) {
    TempFolder temp;
    const auto target = temp / "file.bin";
    WriteBytes(target, {9, 9, 9});
    std::string error;
    const std::uint8_t a[] = {1};
    EXPECT_FALSE(WriteFileAtomically(temp / "missing-folder" / "file.bin", {a}, &error));
    EXPECT_FALSE(error.empty());
    // A read-only folder refuses the temporary file (root ignores modes, so only as a user).
    if (::geteuid() != 0) {
        ::chmod(temp.path().c_str(), 0500);
        // Mode 0500 still lets the owner list and enter the folder but not create files in it. The
        // error argument is optional and left out here.
        EXPECT_FALSE(WriteFileAtomically(target, {a}));
        ::chmod(temp.path().c_str(), 0700);
    }
    EXPECT_EQ(ReadBytes(target), (std::vector<std::uint8_t>{9, 9, 9}));
}

}  // namespace
}  // namespace tessarin
