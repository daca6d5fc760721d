/*
 * Restores and backs up profile files and checks what each outcome leaves in the model, the
 * working file, the keyboard and the window's modified flag. SavedFile produces the input and then
 * resets the model, so restored content can be told from what was there before. The failure tests
 * damage that file at a chosen place, take copies of the state, and expect it unchanged after the
 * restore. Reports counted by the simulated keyboard show whether anything was sent to it.
 */
#include "profiles/backup/profile_backup.h"

#include <gtest/gtest.h>

#include "mainwindow/messages/sim_keyboard.h"
#include "model/profile/unapplied_profiles.h"
#include "profiles/support/profiles_fixture.h"
#include "shell/settings/unwritten_profiles.h"

namespace tessarin::testing {
namespace {

// Altering this byte of a saved file is enough to make the format check reject it.
constexpr std::size_t kChecksumByte = 31;

// Low byte of the first macro's action count; the high byte follows. It exists only in a file
// saved with at least one macro.
constexpr std::size_t kFirstMacroActionCount = kProfileImageSize + 508;

class ProfileBackupTest : public ProfilesTest {
  protected:
    // Two macros without actions, named A and B.
    static void AddTwoMacros() {
        std::lock_guard lock(ModelLock());
        for (char16_t name : {u'A', u'B'}) {
            MacroBlock& macro = Model().macros.emplace_back();
            macro.name[0] = name;
            macro.loopCount = 1;
            // The macro is already in the list, so the size counts it and ids start at 1: A gets 1
            // and B gets 2.
            macro.macroId = static_cast<std::uint16_t>(Model().macros.size());
        }
    }

    // A valid profile file with one key of profile 2 changed.
    std::filesystem::path SavedFile(const std::string& name) {
        const std::filesystem::path file = folder / name;
        {
            // Held from the edit to the reset. EditAllProfiles and AddTwoMacros lock it again on
            // the same thread, which requires ModelLock to be recursive.
            std::lock_guard lock(ModelLock());
            ProfilesTest::EditAllProfiles();
            AddTwoMacros();
            SaveProfileFile(file, false);
            // Back to a fresh model without macros, so that the edits can only return by way of
            // the file.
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
    // Taken after SavedFile, which replaces the model itself.
    const std::vector<std::uint8_t> model = ModelBytes();
    host.modified = true;
    const long long reports = keyboard.sim().Stat("reports");
    next = file;
    RestoreProfileFile(host, Dialogs());
    // Keys lists core messages ahead of message boxes, so this order is by kind and not
    // necessarily by time.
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
    // A one-byte stale working file, so the comparison below shows that the restore replaced it.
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
    {
        std::lock_guard lock(ModelLock());
        ASSERT_EQ(Model().MacroCount(), 2);
        EXPECT_EQ(Model().macros[1].name[0], u'B');
    }
    EXPECT_GT(keyboard.sim().Stat("10"), 0);
    for (int profile = 0; profile < 3; ++profile) {
        // SavedFile changed a key in every profile, so each of the three tables must differ from
        // its earlier dump; a restore of the active profile alone would fail here.
        EXPECT_NE(keyboard.sim().Dump("keytable " + std::to_string(profile)), before[profile])
            << profile;
    }
}

// A restore the keyboard does not take is kept as not yet written: Apply stays enabled for all
// three profiles, and the store remembers it for a later run.
TEST_F(ProfileBackupTest, RestoreTheKeyboardRefusesStaysToBeApplied) {
    SimKeyboard keyboard;
    ASSERT_TRUE(keyboard.ready());
    ASSERT_TRUE(Arrived());
    const std::filesystem::path file = SavedFile("good.fwc");
    EnsureDataFolder();
    WriteBytes(WorkingProfilePath(), {0});
    ClearUnappliedProfiles();
    // Set only after the keyboard has arrived, so that the learning step succeeds and the restore
    // is what meets the fault.
    keyboard.sim().Ctl("fault status-ff 1000");
    next = file;
    RestoreProfileFile(host, Dialogs());
    EXPECT_EQ(Keys(), std::vector<std::string>{"MAIN_PROMPT_APPLY_FAILED"});
    EXPECT_TRUE(host.modified);
    EXPECT_EQ(UnappliedProfiles(), kAllProfileBits);
    EXPECT_EQ(ReadUnwrittenProfiles(), kAllProfileBits);
    EXPECT_EQ(ReadBytes(WorkingProfilePath()), ReadBytes(file));
}

// The header is sound but a macro claims more actions than a macro holds.
TEST_F(ProfileBackupTest, FileThatPassesTheCheckButFailsToLoadChangesNothing) {
    SimKeyboard keyboard;
    ASSERT_TRUE(keyboard.ready());
    ASSERT_TRUE(Arrived());
    const std::filesystem::path file = SavedFile("unloadable.fwc");
    std::vector<std::uint8_t> bytes = ReadBytes(file);
    // The count is stored low byte first: 0x07D1 is 7 * 256 + 209 = 2001.
    bytes.at(kFirstMacroActionCount) = 0xD1;  // 2,001
    bytes.at(kFirstMacroActionCount + 1) = 0x07;
    WriteBytes(file, bytes);
    // Makes sure that the refusal comes from loading the macros and not from the earlier format
    // check.
    ASSERT_EQ(CheckProfileFile(file), kProfileFileValid);
    // Edits and macros are put into the model so that a load which clears or half replaces it
    // before failing would be noticed.
    EditAllProfiles();
    AddTwoMacros();
    const std::vector<std::uint8_t> model = ModelBytes();
    EnsureDataFolder();
    WriteBytes(WorkingProfilePath(), {7});
    host.modified = true;
    const long long reports = keyboard.sim().Stat("reports");
    next = file;
    RestoreProfileFile(host, Dialogs());
    EXPECT_EQ(Keys(), std::vector<std::string>{"MAIN_PROMPT_INPORT"});
    EXPECT_EQ(ModelBytes(), model);
    {
        std::lock_guard lock(ModelLock());
        EXPECT_EQ(Model().MacroCount(), 2);
    }
    EXPECT_EQ(keyboard.sim().Stat("reports"), reports);
    EXPECT_EQ(ReadBytes(WorkingProfilePath()), std::vector<std::uint8_t>{7});
    EXPECT_TRUE(host.modified);
}

TEST_F(ProfileBackupTest, CancelledDialogsDoNothing) {
    // No chosen path is how the fixture's file dialogs report a cancel. The two start names below
    // show that both dialogs were really opened.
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
        // The model is emptied before loading, so the equal bytes below must have come through the
        // backup file.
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
    EXPECT_EQ(boxes[0].key, "PROFILE_WRITE_FAILED");
    // The message has to name the path that could not be written.
    EXPECT_NE(boxes[0].text.find(u"missing-folder"), std::u16string::npos);
    EXPECT_FALSE(std::filesystem::exists(*next));
}

}  // namespace
}  // namespace tessarin::testing
