#include "profiles/backup/profile_backup.h"

#include <gtest/gtest.h>

#include "mainwindow/messages/sim_keyboard.h"
#include "profiles/support/profiles_fixture.h"

namespace tessarin::testing {
namespace {

constexpr std::size_t kChecksumByte = 31;

class ProfileBackupTest : public ProfilesTest {
  protected:
    // A valid profile file with one key of profile 2 changed.
    std::filesystem::path SavedFile(const std::string& name) {
        const std::filesystem::path file = folder / name;
        {
            std::lock_guard lock(ModelLock());
            ProfilesTest::EditAllProfiles();
            SaveProfileFile(file, false);
            FreeModel();
            NewProfileImage({}, 0, ImageDestination::Model);
        }
        return file;
    }
};

TEST_F(ProfileBackupTest, BadChecksumIsToldAndWritesNothing) {
    SimKeyboard keyboard;
    ASSERT_TRUE(keyboard.ready());
    const std::filesystem::path file = SavedFile("broken.fwc");
    std::vector<std::uint8_t> bytes = ReadBytes(file);
    bytes[kChecksumByte] ^= 0x5A;
    WriteBytes(file, bytes);
    const std::vector<std::uint8_t> model = ModelBytes();
    host.modified = true;
    const long long reports = keyboard.sim().Stat("reports");
    next = file;
    RestoreProfileFile(host, Dialogs());
    EXPECT_EQ(Keys(), (std::vector<std::string>{"PROFILE_FORMAT_ERROR", "MAIN_PROMPT_INPORT"}));
    EXPECT_EQ(keyboard.sim().Stat("reports"), reports);
    EXPECT_EQ(ModelBytes(), model);
    EXPECT_TRUE(host.modified);
    EXPECT_FALSE(std::filesystem::exists(WorkingProfilePath()));
}

TEST_F(ProfileBackupTest, ValidFileBecomesModelWorkingFileAndAllThreeProfiles) {
    SimKeyboard keyboard;
    ASSERT_TRUE(keyboard.ready());
    ASSERT_TRUE(Arrived());
    const std::filesystem::path file = SavedFile("good.fwc");
    EnsureDataFolder();
    WriteBytes(WorkingProfilePath(), {0});
    const std::vector<std::vector<std::uint8_t>> before = {keyboard.sim().Dump("keytable 0"),
                                                           keyboard.sim().Dump("keytable 1"),
                                                           keyboard.sim().Dump("keytable 2")};
    host.modified = true;
    next = file;
    RestoreProfileFile(host, Dialogs());
    EXPECT_TRUE(Keys().empty());
    EXPECT_EQ(startNames.at(0), std::filesystem::path("*.fwc"));
    EXPECT_EQ(ReadBytes(WorkingProfilePath()), ReadBytes(file));
    EXPECT_FALSE(host.modified);
    EXPECT_EQ(host.repaints, 1);
    for (int profile = 0; profile < 3; ++profile) {
        EXPECT_NE(keyboard.sim().Dump("keytable " + std::to_string(profile)), before[profile])
            << profile;
    }
}

TEST_F(ProfileBackupTest, CancelledDialogsDoNothing) {
    next.reset();
    RestoreProfileFile(host, Dialogs());
    BackupProfileFile(host, Dialogs());
    EXPECT_EQ(startNames.size(), 2u);
    EXPECT_TRUE(Keys().empty());
}

TEST_F(ProfileBackupTest, BackupWithoutKeyboardWritesTheModel) {
    EditAllProfiles();
    const std::vector<std::uint8_t> model = ModelBytes();
    next = folder / "backup.fwc";
    BackupProfileFile(host, Dialogs());
    const std::vector<std::uint8_t> written = ReadBytes(*next);
    ASSERT_EQ(written.size(), 32832u);
    EXPECT_EQ(CheckProfileFile(*next), kProfileFileValid);
    {
        std::lock_guard lock(ModelLock());
        FreeModel();
        ASSERT_TRUE(LoadProfileFile(*next));
    }
    EXPECT_EQ(ModelBytes(), model);
    EXPECT_TRUE(Keys().empty());
}

TEST_F(ProfileBackupTest, FailedBackupIsTold) {
    next = folder / "missing-folder" / "backup.fwc";
    BackupProfileFile(host, Dialogs());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].key, "PROFILE_BACKUP_FAILED");
    EXPECT_NE(boxes[0].text.find(u"missing-folder"), std::u16string::npos);
    EXPECT_FALSE(std::filesystem::exists(*next));
}

}  // namespace
}  // namespace tessarin::testing
