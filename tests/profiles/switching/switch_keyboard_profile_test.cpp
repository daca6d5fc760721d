/*
 * Drives SwitchKeyboardProfile and FollowKeyboardProfile against a simulated keyboard, comparing
 * the profile in its status with the recorded message boxes and the state of host and model. A
 * test marks edits as pending through host.modified and sets in answer what the question will
 * return. The setup syncs once before each test, so a working profile file exists and model and
 * keyboard start out agreeing.
 */
#include <gtest/gtest.h>

#include "device/commands/active_profile.h"
#include "mainwindow/messages/sim_keyboard.h"
#include "profiles/support/profiles_fixture.h"

namespace tessarin::testing {
namespace {

constexpr std::size_t kStatusProfileByte = 10;
const std::string kWriteStatus = "4";
const std::string kWriteKeyTable = "8";

class SwitchKeyboardProfileTest : public ProfilesTest {
  protected:
    void SetUp() override {
        ASSERT_TRUE(keyboard.ready());
        switching.SyncFromKeyboard(false);  // the working profile file, as at start
    }
    int KeyboardProfile() { return keyboard.sim().Dump("status").at(kStatusProfileByte); }

    SimKeyboard keyboard;
};

TEST_F(SwitchKeyboardProfileTest, NothingPendingSwitchesWithoutAsking) {
    struct Case {
        int asked;
        int expected;
    };
    // Asking for 3, one past the last profile, lands on 0. The cases are ordered so that each
    // result differs from the profile before it: 2, then 0, then 1.
    for (const Case c : {Case{2, 2}, Case{3, 0}, Case{1, 1}}) {
        EXPECT_EQ(switching.SwitchKeyboardProfile(c.asked), 1);
        EXPECT_EQ(KeyboardProfile(), c.expected) << c.asked;
    }
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(host.nameText, QStringLiteral("$Profile0"));
}

TEST_F(SwitchKeyboardProfileTest, KeyDialogOpenRefusesAndLeavesAllAsItWas) {
    // Both reasons to stop are set at once. The single box with only an OK button shows that the
    // open dialog refuses the switch before the question about edits is reached.
    host.keyDialogOpen = true;
    host.modified = true;
    EditAllProfiles();
    const std::vector<std::uint8_t> edited = ModelBytes();
    EXPECT_EQ(switching.SwitchKeyboardProfile(2), 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].key, "PROFILE_SEELCT_PROMPT2");
    EXPECT_EQ(boxes[0].buttons, MessageButtons::Ok);
    EXPECT_EQ(keyboard.sim().Stat(kWriteStatus), 0);
    EXPECT_EQ(KeyboardProfile(), 0);
    EXPECT_TRUE(host.modified);
    EXPECT_EQ(ModelBytes(), edited);
}

TEST_F(SwitchKeyboardProfileTest, NoDropsTheEditsOfAllThreeProfiles) {
    // Taken before the edits: the answer No must bring the model back to exactly these bytes, for
    // all profiles and not just the one being left.
    const std::vector<std::uint8_t> applied = ModelBytes();
    EditAllProfiles();
    host.modified = true;
    answer = MessageAnswer::No;
    EXPECT_EQ(switching.SwitchKeyboardProfile(1), 1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].key, "PROFILE_SELECT_PROMPT");
    EXPECT_EQ(boxes[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(boxes[0].defaultAnswer, MessageAnswer::No);
    EXPECT_EQ(ModelBytes(), applied);
    EXPECT_FALSE(host.modified);
    EXPECT_EQ(host.applies, 0);
    EXPECT_EQ(KeyboardProfile(), 1);
    // No key table was written, so the dropped edits never reached the keyboard; only its active
    // profile changed.
    EXPECT_EQ(keyboard.sim().Stat(kWriteKeyTable), 0);
}

TEST_F(SwitchKeyboardProfileTest, YesAppliesThenSwitches) {
    host.modified = true;
    answer = MessageAnswer::Yes;
    EXPECT_EQ(switching.SwitchKeyboardProfile(2), 1);
    EXPECT_EQ(host.applies, 1);
    EXPECT_EQ(KeyboardProfile(), 2);
}

TEST_F(SwitchKeyboardProfileTest, NoProfileStillAsksButSwitchesNothing) {
    host.modified = true;
    answer = MessageAnswer::No;
    // With -1 the pending edits are still settled by the question and the call returns 1, but no
    // status write goes to the keyboard.
    EXPECT_EQ(switching.SwitchKeyboardProfile(-1), 1);
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(keyboard.sim().Stat(kWriteStatus), 0);
}

TEST_F(SwitchKeyboardProfileTest, SecondSwitchDuringTheQuestionDoesNotAskAgain) {
    host.modified = true;
    answer = MessageAnswer::No;
    int inner = -1;
    // Runs while the first question is open. The hook clears itself first so that it runs once.
    // The inner call switches to 2 without a box of its own, then the outer call goes on to its
    // own target, 1.
    onBox = [&] {
        onBox = nullptr;
        inner = switching.SwitchKeyboardProfile(2);
        EXPECT_EQ(KeyboardProfile(), 2);
    };
    EXPECT_EQ(switching.SwitchKeyboardProfile(1), 1);
    EXPECT_EQ(inner, 1);
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(KeyboardProfile(), 1);
    // The flag is down again: the next switch asks.
    host.modified = true;
    switching.SwitchKeyboardProfile(0);
    EXPECT_EQ(boxes.size(), 2u);
}

TEST_F(SwitchKeyboardProfileTest, ProfileKeyIsFollowedWithoutSwitchingBack) {
    ASSERT_EQ(GetActiveProfile(), 0);
    host.modified = true;  // would ask if a switch were made
    keyboard.sim().Ctl("press profile");
    int refreshes = 0;
    switching.FollowKeyboardProfile([&] { ++refreshes; });
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(host.shownProfiles, std::vector<int>{1});
    EXPECT_EQ(KeyboardProfile(), 1);
    EXPECT_EQ(keyboard.sim().Stat(kWriteStatus), 0);
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(host.modified);
    // Actions 0 and 1 are the default item and the separator, so profile 1 is action 3.
    EXPECT_TRUE(switching.Menu()->actions().at(3)->isChecked());
}

}  // namespace
}  // namespace tessarin::testing
