/*
 * Tests saving the model and what a failed save leaves behind. Expected files are put together by
 * hand as image, macro blocks and string pool, then compared with the bytes on disk. The model's
 * entries decide which strings are packed and at which offsets, while its count of string bytes
 * sets the size of the pool. Failures are provoked with a file size limit that is lifted again at
 * the end of its scope.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>

#include "model/profile/profile_file.h"
#include "profile_test_support.h"

namespace tessarin {
namespace {

using namespace testing;

class ProfileFileWriter : public ProfileModelTest {};

TEST_F(ProfileFileWriter, WritesImageMacrosAndPool) {
    const MacroBlock macros[] = {TestMacro(u"One", 1, 4), TestMacro(u"Two", 2, 2000)};
    model_.macros.assign(std::begin(macros), std::end(macros));
    const std::u16string path = u"/usr/bin/x";
    PutString(model_, EntryIndex(0, 0x1E), kActionLaunch, path);
    model_.image->entries[EntryIndex(0, 0x1E)].parameter = 0x1234;  // stale; packing sets it

    const auto file = paths_.temp() / "two-macros.fwc";
    ASSERT_TRUE(SaveProfileFile(file, true));

    // The only string is packed at offset 0, so the expected parameter is the zero already in the
    // default image, not 0x1234.
    std::vector<std::uint8_t> expected = DefaultImageBytes();
    SetCounts(expected, 2, 22);
    PutU16(expected, EntryOffset(0x1E), 3);
    Append(expected, macros, sizeof macros);
    const std::vector<std::uint8_t> pool = PoolString(path);
    Append(expected, pool.data(), pool.size());
    ASSERT_EQ(expected.size(), 32832u + 33024u + 22u);
    EXPECT_EQ(ReadU32(expected.data() + 8), 32832u + 33024u + 22u);
    EXPECT_EQ(ReadBytes(file), expected);
}

TEST_F(ProfileFileWriter, PacksOnlyLaunchAndTextStringsInEntryOrder) {
    // The strings are set out of order. Packed by entry, "abc" takes 8 bytes at 0 and "second"
    // takes 14 at 8; with 16 for "ignored" the pool size is 38.
    PutString(model_, EntryIndex(1, 7), kActionText, u"second");
    PutString(model_, EntryIndex(0, 5), kActionLaunch, u"abc");
    PutString(model_, EntryIndex(0, 9), kActionKey, u"ignored");    // not 3 or 6: left out
    model_.image->entries[EntryIndex(0, 11)].type = kActionLaunch;  // no string

    const auto file = paths_.temp() / "strings.fwc";
    ASSERT_TRUE(SaveProfileFile(file, false));
    const std::vector<std::uint8_t> bytes = ReadBytes(file);
    ASSERT_EQ(bytes.size(), 32832u + 8 + 14 + 16);
    EXPECT_EQ(ReadU32(bytes.data() + 16), 38u);
    EXPECT_EQ(ReadU32(bytes.data() + EntryOffset(EntryIndex(0, 5)) + 4), 0u);
    EXPECT_EQ(ReadU32(bytes.data() + EntryOffset(EntryIndex(1, 7)) + 4), 8u);
    EXPECT_EQ(ReadU32(bytes.data() + EntryOffset(EntryIndex(0, 11)) + 4), 38u);  // the pool's end
    EXPECT_EQ(ReadU32(bytes.data() + EntryOffset(EntryIndex(0, 9)) + 4), 0u);
    std::vector<std::uint8_t> pool = PoolString(u"abc");
    const std::vector<std::uint8_t> second = PoolString(u"second");
    pool.insert(pool.end(), second.begin(), second.end());
    pool.resize(38, 0);  // the left-out string's bytes stay zero at the end
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 32832, bytes.end()), pool);
}

TEST_F(ProfileFileWriter, TakesTheModelLockReentrantly) {
    // The caller already holds the lock (the fixture does); asking again must not deadlock.
    std::lock_guard again(ModelLock());
    EXPECT_TRUE(SaveProfileFile(paths_.temp() / "locked.fwc", true));
}

// A file size limit makes the write fail part-way, as a full disk would.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        // Writing past the limit raises SIGXFSZ, which by default ends the process. With the
        // signal ignored the write fails with an error instead, so this comes before the limit is
        // set.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limit = previous_;
        // Only the soft limit is lowered, so the destructor can raise it again without privileges.
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The limit goes back before the handler, so the low limit is not in force once the signal can
    // act again.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }

  private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
};

TEST_F(ProfileFileWriter, FailedWritesLeaveTheOldFileWhole) {
    const auto folder = paths_.temp() / "files";
    std::filesystem::create_directory(folder);
    const auto file = folder / "kept.fwc";
    const std::vector<std::uint8_t> old(100, 0xEE);
    WriteBytes(file, old);
    model_.macros.assign(2, TestMacro(u"m", 1, 10));
    {
        // The save needs 32832 + 2 * 16512 = 65856 bytes, so the image would fit under 40000 but
        // the macros do not.
        FileSizeLimit limit(40000);
        EXPECT_FALSE(SaveProfileFile(file, true));
    }
    {
        // Here the limit is reached inside the image itself, which needs 32832 bytes.
        FileSizeLimit limit(1000);
        EXPECT_FALSE(NewProfileImage(file, 0, ImageDestination::File));
    }
    EXPECT_EQ(ReadBytes(file), old);
    // A single entry in the folder means that no partial or temporary file stays beside the old
    // one.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
    EXPECT_FALSE(SaveProfileFile(folder / "no-folder" / "a.fwc", true));
}

TEST_F(ProfileFileWriter, WorkingProfileIsSavedOnlyWhenItExists) {
    const auto working = WorkingProfilePath();
    EXPECT_EQ(working, paths_.paths().dataFolder / "$Profile0");
    EXPECT_TRUE(std::filesystem::is_directory(paths_.paths().dataFolder));

    EXPECT_FALSE(SaveWorkingProfile(true));
    EXPECT_FALSE(std::filesystem::exists(working));

    ASSERT_TRUE(NewProfileImage(working, 0, ImageDestination::File));
    model_.macros.assign(1, TestMacro(u"m", 1, 2));
    EXPECT_TRUE(SaveWorkingProfile(true));
    // A macro takes its whole block of 16512 bytes although only 2 actions are used.
    EXPECT_EQ(std::filesystem::file_size(working), 32832u + 16512u);
}

}  // namespace
}  // namespace tessarin
