#include "mainwindow/messages/apply_configuration.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>

#include "device/device_state.h"
#include "mainwindow/messages/messages_fixture.h"
#include "mainwindow/messages/process_until.h"
#include "mainwindow/messages/sim_keyboard.h"
#include "model/keys/key_identity.h"
#include "model/profile/model_state.h"
#include "model/profile/profile_file.h"
#include "model/profile/unapplied_profiles.h"
#include "shell/settings/unwritten_profiles.h"

namespace tessarin::testing {
namespace {

using Calls = std::vector<std::string>;

class ApplyConfigurationTest : public MessagesTest {
  protected:
    void SetUp() override {
        ASSERT_TRUE(keyboard_.ready());
        GetDeviceState().macroCapacity = 32 * 128;
        std::lock_guard hold(ModelLock());
        FreeModel();
        ASSERT_TRUE(NewProfileImage({}, 0, ImageDestination::Model));
    }

    void AddMacro() {
        std::lock_guard hold(ModelLock());
        MacroBlock& macro = Model().macros.emplace_back();
        macro.name[0] = u'M';
        macro.actionCount = 2;
        macro.actions[0] = {.delay = 10, .keyId = 0x04, .release = 0};
        macro.actions[1] = {.delay = 10, .keyId = 0x04, .release = 1};
    }

    // Applies and waits until the busy indicator has been hidden again.
    void Apply() {
        ApplyConfiguration(view_, progress_);
        ASSERT_TRUE(
            ProcessUntil([&] { return !view_.calls.empty() && view_.calls.back() == "busy off"; }));
    }

    SimKeyboard keyboard_;
    ApplyProgressWorker progress_{port_};
};

TEST_F(ApplyConfigurationTest, NothingModifiedWritesNothing) {
    const long long reports = keyboard_.sim().Stat("reports");
    Apply();
    EXPECT_EQ(keyboard_.sim().Stat("reports"), reports);
    // The busy indicator shows, may step its frames, and hides.
    ASSERT_GE(view_.calls.size(), 2u);
    EXPECT_EQ(view_.calls.front(), "busy on");
    for (std::size_t i = 1; i + 1 < view_.calls.size(); ++i) {
        EXPECT_TRUE(view_.calls[i].starts_with("frame ")) << view_.calls[i];
    }
    EXPECT_FALSE(view_.modified);
}

TEST_F(ApplyConfigurationTest, ModifiedIsWrittenAndCleared) {
    AddMacro();
    const std::filesystem::path working = WorkingProfilePath();
    ASSERT_TRUE(NewProfileImage(working, 0, ImageDestination::File));
    const auto sizeBefore = std::filesystem::file_size(working);
    view_.SetModified(true);
    const long long reports = keyboard_.sim().Stat("reports");

    Apply();
    EXPECT_GT(keyboard_.sim().Stat("reports"), reports);
    EXPECT_EQ(std::filesystem::file_size(working), sizeBefore + kMacroBlockSize);
    EXPECT_FALSE(view_.modified);
    EXPECT_EQ(keyboard_.sim().Stat("session_violations"), 0);
}

TEST_F(ApplyConfigurationTest, MissingWorkingFileIsNothingToSave) {
    ASSERT_FALSE(std::filesystem::exists(WorkingProfilePath()));
    view_.SetModified(true);
    Apply();
    EXPECT_FALSE(view_.modified);
    EXPECT_FALSE(std::filesystem::exists(WorkingProfilePath()));
}

TEST_F(ApplyConfigurationTest, FailedDownloadKeepsTheModifiedFlag) {
    keyboard_.sim().Ctl("fault status-ff 1000");
    view_.SetModified(true);
    Apply();
    EXPECT_TRUE(view_.modified);
}

// A write the keyboard refuses is told, and the working file stays marked as ahead of the
// keyboard for the edited profile until an Apply gets through.
TEST_F(ApplyConfigurationTest, FailureIsToldAndTheUnwrittenProfileIsKeptUntilWritten) {
    ASSERT_TRUE(NewProfileImage(WorkingProfilePath(), 0, ImageDestination::File));
    ClearUnappliedProfiles();
    AddUnappliedProfiles(ProfileBit(1));
    view_.SetModified(true);
    keyboard_.sim().Ctl("fault status-ff 1000");
    Apply();
    EXPECT_TRUE(view_.modified);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].key, "MAIN_PROMPT_APPLY_FAILED");
    EXPECT_EQ(ReadUnwrittenProfiles(), ProfileBit(1));

    keyboard_.sim().Ctl("fault clear");
    Apply();
    EXPECT_FALSE(view_.modified);
    EXPECT_EQ(ReadUnwrittenProfiles(), 0u);
    EXPECT_EQ(boxes_.size(), 1u);
}

// Edits made for profile 3 while the keyboard is on profile 1 go into profile 3's key table
// alone.
TEST_F(ApplyConfigurationTest, EditsGoIntoTheProfileTheyWereMadeFor) {
    constexpr std::size_t kThirdProfile = 2;
    {
        std::lock_guard hold(ModelLock());
        KeyAction& entry = Model().image->entries[EntryIndex(kThirdProfile, SlotFromKeyId(0x10))];
        entry = {};
        entry.type = 1;  // Q disabled
    }
    ClearUnappliedProfiles();
    AddUnappliedProfiles(ProfileBit(kThirdProfile));
    view_.SetModified(true);
    const long long tableReports = keyboard_.sim().Stat("8");
    Apply();
    EXPECT_FALSE(view_.modified);
    EXPECT_EQ(keyboard_.sim().Stat("8") - tableReports, 7);  // one key table of 378 bytes
    EXPECT_NE(keyboard_.sim().Dump("keytable 2"), keyboard_.sim().Dump("keytable 0"));
}

// An unplug in the middle of the writes hides the window: the failure is told beside the tray
// icon and in no box, and the edits stay unapplied.
TEST_F(ApplyConfigurationTest, AnUnplugDuringTheWritesIsToldBesideTheTrayIcon) {
    tray_.Create(u"tip");
    AddMacro();
    view_.SetModified(true);
    keyboard_.sim().Ctl("fault unplug-after 3");
    Apply();
    EXPECT_TRUE(view_.modified);
    EXPECT_TRUE(boxes_.empty());
    ASSERT_EQ(trayView_.notices.size(), 1u);
    EXPECT_NE(trayView_.notices[0].find(u"disconnected"), std::u16string::npos);
}

}  // namespace
}  // namespace tessarin::testing
