#include <gtest/gtest.h>

#include "device/commands/active_profile.h"
#include "mainwindow/messages/sim_keyboard.h"
#include "model/profile/unapplied_profiles.h"
#include "profiles/support/profiles_fixture.h"
#include "shell/settings/unwritten_profiles.h"

namespace tessarin::testing {
namespace {

constexpr std::size_t kStatusActiveProfileByte = 10;

// The window's unapplied edits when the keyboard moves on (its profile key) or comes back (the
// profile refresh of an arrival).
class UnappliedEditsTest : public ProfilesTest {
  protected:
    void SetUp() override {
        ASSERT_TRUE(keyboard.ready());
        switching.SyncFromKeyboard(false);  // the working profile file, as at start
        synced = ModelBytes();
        ClearUnappliedProfiles();
        switching.SetProfileRefresh([this] { switching.ReloadActiveProfile(); });
    }

    // Edits of profile 1, then the keyboard's profile key takes it to profile 2.
    void EditThenPressProfileKey() {
        EditAllProfiles();
        edited = ModelBytes();
        AddUnappliedProfiles(ProfileBit(0));
        host.modified = true;
        keyboard.sim().Ctl("press profile");
        switching.FollowKeyboardProfile([this] { switching.ReloadActiveProfile(); });
    }
    int KeyboardProfile() { return keyboard.sim().Dump("status").at(kStatusActiveProfileByte); }

    SimKeyboard keyboard;
    std::vector<std::uint8_t> synced;
    std::vector<std::uint8_t> edited;
};

TEST_F(UnappliedEditsTest, ProfileKeyAsksAndTheAnswerDecides) {
    for (const MessageAnswer given : {MessageAnswer::Yes, MessageAnswer::No}) {
        SCOPED_TRACE(given == MessageAnswer::Yes ? "Yes" : "No");
        boxes.clear();
        host.applies = 0;
        answer = given;
        EditThenPressProfileKey();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].key, "MAIN_PROMPT_UNAPPLIED");
        EXPECT_NE(QString::fromStdU16String(boxes[0].text).indexOf("profile 1"), -1);
        EXPECT_EQ(boxes[0].defaultAnswer, MessageAnswer::Yes);
        EXPECT_EQ(host.applies, given == MessageAnswer::Yes ? 1 : 0);
        EXPECT_FALSE(host.modified);
        // Settled either way: the model is the keyboard's, and the window shows its profile.
        EXPECT_EQ(ModelBytes(), synced);
        EXPECT_EQ(host.shownProfiles.back(), KeyboardProfile());
    }
}

TEST_F(UnappliedEditsTest, QuestionWaitsForTheWindowAndTheKeyDialog) {
    host.canAsk = false;  // the window is hidden
    EditThenPressProfileKey();
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(ModelBytes(), edited);
    EXPECT_TRUE(host.modified);

    host.canAsk = true;
    host.keyDialogOpen = true;
    switching.RunWhatWaited();
    EXPECT_TRUE(boxes.empty());

    host.keyDialogOpen = false;
    answer = MessageAnswer::No;
    switching.RunWhatWaited();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(ModelBytes(), synced);
    switching.RunWhatWaited();  // nothing waits any more
    EXPECT_EQ(boxes.size(), 1u);
}

TEST_F(UnappliedEditsTest, ProfileKeyWhileTheKeyDialogIsOpenWaitsUntilItCloses) {
    host.keyDialogOpen = true;
    EditThenPressProfileKey();
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(GetActiveProfile(), 0);  // the dialog's edits still belong to profile 1
    host.keyDialogOpen = false;
    answer = MessageAnswer::Yes;
    switching.RunWhatWaited();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(host.applies, 1);
    EXPECT_EQ(GetActiveProfile(), 1);
}

TEST_F(UnappliedEditsTest, EditsThatCannotBeWrittenAreKept) {
    host.applyFails = true;
    answer = MessageAnswer::Yes;
    EditThenPressProfileKey();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(host.modified);
    EXPECT_EQ(ModelBytes(), edited);
    EXPECT_EQ(host.shownProfiles.back(), 1);  // the buttons follow the keyboard all the same
}

// An Apply or restore of an earlier run that the keyboard did not take is offered at the next
// arrival, from the working profile file.
TEST_F(UnappliedEditsTest, UnwrittenWorkingFileIsOfferedAtTheNextArrival) {
    for (const MessageAnswer given : {MessageAnswer::Yes, MessageAnswer::No}) {
        SCOPED_TRACE(given == MessageAnswer::Yes ? "Yes" : "No");
        boxes.clear();
        host.applies = 0;
        answer = given;
        EditAllProfiles();
        edited = ModelBytes();
        ASSERT_TRUE(SaveWorkingProfile(true));
        ASSERT_TRUE(WriteUnwrittenProfiles(ProfileBit(1)));
        {
            std::lock_guard lock(ModelLock());
            FreeModel();
            NewProfileImage({}, 0, ImageDestination::Model);  // a new run's model
        }
        host.applyFails = true;  // the answer Yes finds the keyboard gone again
        switching.ReloadActiveProfile();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(QString::fromStdU16String(boxes[0].text).indexOf("profile 2"), -1);
        if (given == MessageAnswer::Yes) {
            EXPECT_EQ(host.applies, 1);
            EXPECT_EQ(ModelBytes(), edited);
            EXPECT_EQ(UnappliedProfiles(), ProfileBit(1));
            EXPECT_EQ(ReadUnwrittenProfiles(), ProfileBit(1));
        } else {
            EXPECT_EQ(ReadUnwrittenProfiles(), 0u);
            EXPECT_FALSE(host.modified);
            EXPECT_EQ(ModelBytes(), synced);
        }
        host.applyFails = false;
        host.modified = false;
        WriteUnwrittenProfiles(0);
        switching.SyncFromKeyboard(false);
    }
}

TEST_F(UnappliedEditsTest, RefusedSwitchIsToldAndTheKeyboardsProfileShown) {
    struct Case {
        const char* fault;
        int shown;
    };
    // The status read refused once (then read again), or never readable.
    for (const Case c : {Case{"fault status-ff 3", 0}, Case{"fault status-ff 100", -1}}) {
        SCOPED_TRACE(c.fault);
        boxes.clear();
        keyboard.sim().Ctl(c.fault);
        EXPECT_EQ(switching.SwitchKeyboardProfile(2), 0);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].key, "PROFILE_SWITCH_FAILED");
        EXPECT_EQ(host.shownProfiles.back(), c.shown);
        keyboard.sim().Ctl("fault clear");
        EXPECT_EQ(KeyboardProfile(), 0);
    }
}

}  // namespace
}  // namespace tessarin::testing
