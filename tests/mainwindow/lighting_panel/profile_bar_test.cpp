// The profile bar over the lighting panel against the virtual keyboard.
#include <QComboBox>
#include <QMenu>

#include "common/message_sink.h"
#include "device/commands/active_profile.h"
#include "device/device_state.h"
#include "mainwindow/lighting_panel/lighting_panel_fixture.h"
#include "mainwindow/main_window/tessarin_dlg.h"
#include "mainwindow/profile_bar/profile_bar.h"
#include "presentation/language/language.h"
#include "presentation/skin/png_button.h"

namespace tessarin::testing {
namespace {

// Answers every message as told and keeps their keys.
class AnsweringSink : public MessageSink {
  public:
    // The object is the message sink for as long as it lives. The destructor leaves no sink at
    // all, not an earlier one, so a test uses one at a time and keeps it alive across the calls it
    // answers.
    explicit AnsweringSink(MessageAnswer answer) : answer_(answer) { SetMessageSink(this); }
    ~AnsweringSink() override { SetMessageSink(nullptr); }
    MessageAnswer Show(const Message& message) override {
        keys.emplace_back(message.key);
        return answer_;
    }
    std::vector<std::string> keys;

  private:
    MessageAnswer answer_;
};

// Puts a profile bar on the fixture's window and panel and replaces its hooks with recorders, so a
// test can see what the bar asks for without a real profile switch or apply.
class ProfileBarTest : public LightingPanelTest {
  protected:
    void SetUp() override {
        LightingPanelTest::SetUp();
        bar_ =
            std::make_unique<ProfileBar>(window(), *panel_,
                                         ProfileBar::Hooks{
                                             .selectProfile =
                                                 [this](int profile) {
                                                     // The hook notes the request, then stores the
                                                     // profile as active, since code that asks for the
                                                     // active profile afterwards has to find the new one.
                                                     // It returns 1, the value SetActiveProfile also
                                                     // gives on success.
                                                     selections_.push_back(profile);
                                                     // what a switch the keyboard took
                                                     // leaves behind
                                                     GetDeviceState().activeProfile.store(profile);
                                                     return 1;
                                                 },
                                             .clearProfileKeys = [this] { ++keysCleared_; },
                                             .apply = [this] { ++applied_; },
                                         });
    }
    void TearDown() override {
        // The bar was built on the window and the panel, so it goes before the base fixture takes
        // those down.
        bar_.reset();
        LightingPanelTest::TearDown();
    }

    // Sums the three write counters, so one comparison shows that none of these commands was sent.
    long long Writes() { return Count("4") + Count("6") + Count("17"); }

    std::unique_ptr<ProfileBar> bar_;
    std::vector<int> selections_;
    int keysCleared_ = 0;
    int applied_ = 0;
};

TEST_F(ProfileBarTest, ClickingTheActiveProfileSendsNothing) {
    ASSERT_EQ(GetActiveProfile(), 0);
    TurnViewOn();
    const long long writes = Writes();
    // Clicking the active profile still has an effect on the window: it leaves the lighting view,
    // without calling the selection hook.
    bar_->SelectProfileButton(0);
    EXPECT_EQ(Writes(), writes);
    EXPECT_TRUE(selections_.empty());
    EXPECT_FALSE(panel_->LightingViewOn());
    EXPECT_EQ(panel_->LightingProfile(), 0);

    // Another profile goes through the selection and is checked.
    bar_->SelectProfileButton(2);
    EXPECT_EQ(selections_, std::vector<int>{2});
    EXPECT_EQ(panel_->LightingProfile(), 2);
    // The profile buttons run from 1135 for profile 0 to 1137 for profile 2, and checking one
    // unchecks the one before.
    EXPECT_TRUE(window().Button(1137)->IsChecked());
    EXPECT_FALSE(window().Button(1135)->IsChecked());
}

TEST_F(ProfileBarTest, DefaultAnsweredNoChangesNothing) {
    TurnViewOn();
    AnsweringSink sink(MessageAnswer::No);
    const std::vector<std::uint8_t> settings = Settings();
    // Taken after the view was turned on, so that writes from the setup do not count.
    const long long writes = Writes();
    bar_->RestoreDefaults();
    EXPECT_EQ(sink.keys, std::vector<std::string>{"MAIN_PROMPT_DEFAULT"});
    EXPECT_EQ(Writes(), writes);
    EXPECT_EQ(Settings(), settings);
    EXPECT_EQ(keysCleared_, 0);
    EXPECT_EQ(applied_, 0);
}

TEST_F(ProfileBarTest, DefaultAnsweredYesResetsTheLightingOnlyInTheView) {
    AnsweringSink sink(MessageAnswer::Yes);
    // Report rate 2 serves as a marker in byte 15: a lighting reset sets that byte to 0, so its
    // value tells whether the reset has run.
    bar_->SetReportRate(2);
    bar_->RestoreDefaults();
    EXPECT_EQ(keysCleared_, 1);
    EXPECT_EQ(applied_, 1);
    EXPECT_EQ(Settings()[15], 2);  // the view is off: the lighting stays

    // With the view on, the same answer also resets the lighting. The marker goes to 0 and the
    // button of rate 0, 1147, is checked again.
    TurnViewOn();
    bar_->RestoreDefaults();
    EXPECT_EQ(applied_, 2);
    EXPECT_EQ(Settings()[15], 0);
    EXPECT_TRUE(window().Button(1147)->IsChecked());
}

TEST_F(ProfileBarTest, ReportRateIsWrittenIntoTheLightingProfile) {
    panel_->SetLightingProfile(1);
    bar_->SetReportRate(3);
    // Profile 1 starts at byte 42, so its report rate lies at 42 + 15 = 57, while byte 15 of
    // profile 0 must stay untouched.
    EXPECT_EQ(Settings()[42 + 15], 3);
    EXPECT_EQ(Settings()[15], 0);
    EXPECT_TRUE(window().Button(1170)->IsChecked());
    EXPECT_FALSE(window().Button(1147)->IsChecked());
}

TEST_F(ProfileBarTest, RefreshFollowsTheKeyboardsProfileAndLighting) {
    // Switches the keyboard behind the bar's back, so the panel still works on profile 0 until the
    // refresh.
    ASSERT_EQ(SetActiveProfile(1), 1);  // profile 2 on the keyboard
    bar_->SetReportRate(1);             // into profile 0
    bar_->RefreshFromActiveProfile();
    EXPECT_TRUE(window().Button(1136)->IsChecked());
    EXPECT_EQ(panel_->LightingProfile(), 1);
    // Rate 1 went into profile 0, so reading 0 here shows that the refresh really fetched profile
    // 1 and did not keep the old values.
    EXPECT_EQ(panel_->Mirror().values.reportRate, 0);
    EXPECT_TRUE(window().Button(1147)->IsChecked());
}

TEST_F(ProfileBarTest, LightingChangedOnTheKeyboardIsShown) {
    TurnViewOn();
    keyboard_->sim().Ctl("press lighting");  // the next offered mode: 5
    // The mode changed on the keyboard itself, so the panel learns of it through this refresh.
    bar_->RefreshLightingFromKeyboard();
    EXPECT_EQ(window().LightingModeList()->currentIndex(), 1);
    EXPECT_TRUE(window().LightingControl(1179)->isHidden());  // mode 5 has no speed
}

TEST_F(ProfileBarTest, ButtonMenuHasItsTwoCommands) {
    QMenu menu;
    bar_->FillButtonMenu(menu);
    ASSERT_EQ(menu.actions().size(), 2);
    // The command travels as the action's data, so the order and the numbers are checked apart
    // from the text.
    EXPECT_EQ(menu.actions()[0]->data().toInt(), ProfileBar::kRestoreCommand);
    EXPECT_EQ(menu.actions()[1]->data().toInt(), ProfileBar::kBackupCommand);
    EXPECT_EQ(menu.actions()[1]->text().toStdU16String(), LangText("MENU_2"));
}

}  // namespace
}  // namespace tessarin::testing
