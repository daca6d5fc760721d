/*
 * Sends window messages and timers to the message target and checks their effects on the view,
 * tray, message boxes and about box of MessagesTest. Effects of a sent message are mostly checked
 * as soon as the call returns, while posted messages, timers and the box about a missing tray need
 * ProcessUntil to run events. The view keeps its calls as an ordered list of words, so comparing
 * the whole list checks the order too.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <algorithm>
#include <mutex>
#include <thread>

#include "device/device_state.h"
#include "device/events/message_codes.h"
#include "mainwindow/messages/messages_fixture.h"
#include "mainwindow/messages/process_until.h"
#include "mainwindow/messages/sim_keyboard.h"
#include "model/profile/model_state.h"
#include "model/profile/profile_file.h"
#include "platform/window/window_job.h"

namespace tessarin::testing {
namespace {

using Calls = std::vector<std::string>;

// For a test that asks about one call whatever else was recorded; comparing the whole list would
// tie it to unrelated calls.
bool Contains(const Calls& calls, const std::string& call) {
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

TEST_F(MessagesTest, OpeningWithoutKeyboardTellsNoDeviceAndStaysHidden) {
    target_.Send(kMessageShowOrCheck, kCodeOpen, 0);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].key, "MAIN_NO_DEVICE_PROMPT");
    EXPECT_EQ(boxes_[0].text, u"No keyboard is connected. Connect the keyboard and try again.");
    EXPECT_TRUE(boxes_[0].caption.empty());
    EXPECT_EQ(boxes_[0].buttons, MessageButtons::Ok);
    EXPECT_FALSE(boxes_[0].modeless);
    EXPECT_FALSE(Contains(view_.calls, "show"));
}

TEST_F(MessagesTest, OpeningWithKeyboardShowsTheWindow) {
    // This count is the only difference in setup from the test above, so it decides between the
    // window and the no-device box.
    GetDeviceState().deviceCount = 1;
    target_.Send(kMessageShowOrCheck, kCodeOpen, 0);
    EXPECT_EQ(view_.calls, Calls{"show"});
    EXPECT_TRUE(boxes_.empty());
}

TEST_F(MessagesTest, StartupContinuationCreatesTheTrayAndHides) {
    EXPECT_FALSE(port_.IsReady());
    // Posted rather than sent, so the handling waits for the event loop, and readiness has to be
    // awaited.
    target_.Post(kMessageStartupNext, kCodeInit, 0);
    ASSERT_TRUE(ProcessUntil([&] { return port_.IsReady(); }));
    EXPECT_EQ(trayView_.tooltip, u"Tessarin keyboard utility");
    EXPECT_EQ(trayView_.icons, std::vector<int>{128});
    EXPECT_EQ(view_.calls, Calls{"hide"});
    EXPECT_EQ(readyCalls_, 1);
    EXPECT_TRUE(boxes_.empty());

    // A second continuation changes nothing.
    target_.Send(kMessageStartupNext, kCodeInit, 0);
    EXPECT_EQ(trayView_.icons, std::vector<int>{128});
    EXPECT_EQ(readyCalls_, 1);
}

TEST_F(MessagesTest, WithoutNotificationAreaIsReadyFirstThenTellsItOnce) {
    trayView_.available = false;
    target_.Send(kMessageStartupNext, kCodeInit, 0);
    EXPECT_TRUE(port_.IsReady());
    EXPECT_EQ(readyCalls_, 1);
    // Readiness was checked straight after Send; the box may need events to run before it appears.
    ASSERT_TRUE(ProcessUntil([&] { return !boxes_.empty(); }));
    target_.Send(kMessageStartupNext, kCodeInit, 0);
    // Gives a second box, if one had been queued by mistake, the chance to appear before the count
    // is checked.
    QCoreApplication::processEvents();
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].key, "MAIN_NO_TRAY_PROMPT");
    EXPECT_TRUE(boxes_[0].modeless);
}

TEST_F(MessagesTest, RemovalNoticeClosesTheAboutBoxAndMovesTheFocus) {
    messages_.ShowAboutBox();
    ASSERT_TRUE(about_.IsOpen());
    // SendMessage returns after the message is handled, so the about box can be checked without
    // waiting.
    port_.SendMessage(kMessageRemovalNotice, 0, 0);
    EXPECT_FALSE(about_.IsOpen());
    EXPECT_EQ(view_.calls, (Calls{"cancel editors", "focus"}));
}

// A job running at the removal notice is cut short and told beside the tray icon; a job begun
// after it is not, and without a tray icon the same text comes in a box.
TEST_F(MessagesTest, RemovalNoticeCutsTheRunningJobs) {
    tray_.Create(u"tip");
    {
        // The position of each job matters: this one exists when the notice is sent and the other
        // is made after it. The block ends both before the next part begins.
        const WindowJob cut;
        target_.Send(kMessageRemovalNotice, 0, 0);
        const WindowJob later;
        later.TellIfCut("MAIN_TRAY_KEY_DIALOG_CUT");
        EXPECT_TRUE(trayView_.notices.empty());
        cut.TellIfCut("MAIN_TRAY_KEY_DIALOG_CUT");
        EXPECT_EQ(trayView_.notices.size(), 1u);
    }
    tray_.Remove();
    {
        const WindowJob cut;
        target_.Send(kMessageRemovalNotice, 0, 0);
        // With the tray icon removed the first key is used, in a box, and the number of notices
        // stays at 1.
        cut.TellFailure("MAIN_PROMPT_APPLY_FAILED", "MAIN_TRAY_APPLY_CUT");
    }
    EXPECT_EQ(trayView_.notices.size(), 1u);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].key, "MAIN_PROMPT_APPLY_FAILED");
}

TEST_F(MessagesTest, LanguageRefreshReachesTheAboutBoxAndTheWindow) {
    messages_.ShowAboutBox();
    ASSERT_TRUE(about_.IsOpen());
    EXPECT_EQ(about_.Dialog()->windowTitle(), QString("About Tessarin"));
    // Index 1 brings the Chinese texts: the open box gets its new title in place, without being
    // closed and shown again.
    target_.Send(kMessageLanguageRefresh, kCodeLanguage, 1);
    EXPECT_EQ(about_.Dialog()->windowTitle(), QString::fromUtf8("关于 Tessarin"));
    EXPECT_EQ(view_.calls, Calls{"texts 1"});
}

TEST_F(MessagesTest, ExitRequestRunsTheShutdownInOrderAndEndsTheRun) {
    {
        // The block releases the lock before the exit request, whose shutdown clears the model.
        std::lock_guard hold(ModelLock());
        FreeModel();
        ASSERT_TRUE(NewProfileImage({}, 0, ImageDestination::Model));
    }
    target_.Send(kMessageStartupNext, kCodeInit, 0);
    messages_.ShowAboutBox();
    // Startup has already recorded a "hide", which would otherwise stand in front of the shutdown
    // calls.
    view_.calls.clear();

    EXPECT_EQ(target_.Send(kMessageExitRequest, kCodeKill, 0), 0);
    EXPECT_EQ(view_.calls, (Calls{"hide", "cancel editors", "release instance", "unmodified"}));
    EXPECT_FALSE(about_.IsOpen());
    EXPECT_FALSE(trayView_.exists);
    EXPECT_FALSE(tray_.Exists());
    EXPECT_EQ(Model().image, nullptr);
    EXPECT_EQ(runsEnded_, 1);
    EXPECT_TRUE(target_.IsClosing());

    // Nothing runs any more.
    view_.calls.clear();
    // With a device counted this message would normally show the window, so an empty record proves
    // that the closing target ignored it.
    GetDeviceState().deviceCount = 1;
    EXPECT_EQ(target_.Send(kMessageShowOrCheck, kCodeOpen, 0), 0);
    EXPECT_TRUE(view_.calls.empty());
    {
        std::lock_guard hold(ModelLock());
        // The model is shared by the whole process and the exit left its image null, so a new one
        // is put back for later tests.
        NewProfileImage({}, 0, ImageDestination::Model);
    }
}

TEST_F(MessagesTest, ExitRequestWithWrongCodeDoesNothing) {
    target_.Send(kMessageExitRequest, kCodeOpen, 0);
    EXPECT_EQ(runsEnded_, 0);
    EXPECT_FALSE(target_.IsClosing());
}

TEST_F(MessagesTest, FirmwareCheckGoesToItsHandler) {
    port_.SendMessage(kMessageShowOrCheck, kCodeRevision, 0);
    EXPECT_EQ(firmwareChecks_, 1);
}

TEST_F(MessagesTest, BusyTimerStepsThroughTenFrames) {
    // Eleven rounds for ten frames: the last one shows the step from 9 back to 0.
    for (int i = 0; i < 11; ++i) {
        target_.SetTimer(kTimerBusyIndicator, 0);
        // Even a timer of 0 fires only when events run, so this size is taken before the tick.
        const std::size_t before = view_.calls.size();
        ASSERT_TRUE(ProcessUntil([&] { return view_.calls.size() > before; }));
    }
    EXPECT_EQ(view_.calls, (Calls{"frame 0", "frame 1", "frame 2", "frame 3", "frame 4", "frame 5",
                                  "frame 6", "frame 7", "frame 8", "frame 9", "frame 0"}));
}

// The keyboard reports a profile change: the window follows the keyboard's active profile.
TEST_F(MessagesTest, ProfileTimerRefreshesFromTheKeyboard) {
    SimKeyboard keyboard;
    ASSERT_TRUE(keyboard.ready());
    keyboard.sim().Ctl("press profile");
    // The timer is set from a second thread, which has ended before the wait begins; the refresh
    // itself runs from the events processed here.
    std::thread([this] { port_.SetTimer(kTimerProfileChanged, 0); }).join();
    ASSERT_TRUE(ProcessUntil([&] { return !view_.calls.empty(); }));
    EXPECT_EQ(view_.calls, Calls{"profile 1"});
    // The timer must stop after firing once, or the window would keep refreshing.
    EXPECT_FALSE(target_.IsTimerActive(kTimerProfileChanged));
}

}  // namespace
}  // namespace tessarin::testing
