/*
 * Calls the window port from other threads and checks what arrives on the window's thread, which
 * is the test's own. Some port calls wait for an answer and others are only queued; either way the
 * work runs when this thread handles events, so tests use FromWorker for the waiting calls and
 * ProcessUntil after the queued ones. A closed target ends the waiting calls without any event
 * handling.
 */
#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "device/events/message_codes.h"
#include "mainwindow/messages/messages_fixture.h"
#include "mainwindow/messages/process_until.h"

namespace tessarin::testing {
namespace {

using Calls = std::vector<std::string>;

// Runs the call on another thread while this one keeps handling events. Going straight to get()
// would block both threads, the worker waiting for the window and the window for the worker.
template <typename Call>
auto FromWorker(Call call) {
    auto result = std::async(std::launch::async, call);
    EXPECT_TRUE(ProcessUntil(
        [&] { return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
    return result.get();
}

TEST_F(MessagesTest, BankFromAWorkerRefreshesTheLooksThenTheIndicator) {
    FromWorker([this] {
        port_.ShowGBank(KeyBank::B);
        // A waiting call: the window has done it all when it returns.
        return view_.calls;
    });
    EXPECT_EQ(view_.calls, (Calls{"g looks", "bank B"}));
}

TEST_F(MessagesTest, TrayIconFromAWorkerFollowsTheModes) {
    // Brings up the tray icon first, which accounts for the leading 128 in the expected list.
    target_.Send(kMessageStartupNext, kCodeInit, 0);
    // join handles no events, so it returns only because SetTrayIcon queues its work and does not
    // wait.
    std::thread([this] {
        port_.SetTrayIcon(kTrayIconRemembered, kIconKeyboard);
        port_.SetTrayIcon(kTrayIconIndicator, 0);
        port_.SetTrayIcon(kTrayIconRemembered, 0);
    }).join();
    ASSERT_TRUE(ProcessUntil([&] { return trayView_.icons.size() == 4; }));
    EXPECT_EQ(trayView_.icons, (std::vector<int>{128, 141, 142, 141}));
}

TEST_F(MessagesTest, MessageFromAWorkerIsShownOnTheWindowThread) {
    const MessageAnswer answer = FromWorker([this] {
        return port_.ShowMessage({.key = "MAIN_DEFAULT_MATRIX_PROMPT",
                                  .text = u"x",
                                  .buttons = MessageButtons::OkCancel});
    });
    EXPECT_EQ(answer, MessageAnswer::Ok);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].key, "MAIN_DEFAULT_MATRIX_PROMPT");
}

TEST_F(MessagesTest, HideAndProgressFromAWorkerAreQueued) {
    std::thread([this] {
        port_.ShowProgressPicture(true);
        port_.HideWindow();
        port_.ShowProgressPicture(false);
    }).join();
    // No events were handled since the calls were queued, so nothing has run yet.
    EXPECT_TRUE(view_.calls.empty());
    ASSERT_TRUE(ProcessUntil([&] { return view_.calls.size() == 3; }));
    EXPECT_EQ(view_.calls, (Calls{"busy on", "hide", "busy off"}));
}

TEST_F(MessagesTest, ClosedWindowAnswersWorkersAtOnce) {
    target_.Close();
    // Nothing here handles events: every waiting call must return by itself.
    auto done = std::async(std::launch::async, [this] {
        const std::intptr_t answer = port_.SendMessage(kMessageRemovalNotice, 0, 0);
        port_.ShowGBank(KeyBank::A);
        const MessageAnswer box =
            port_.ShowMessage({.key = "K", .text = u"", .buttons = MessageButtons::YesNo});
        // The fixture answers boxes with OK, so Yes is the port's own answer for a closed window
        // and not that of a box.
        return answer == 0 && box == MessageAnswer::Yes;
    });
    ASSERT_EQ(done.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_TRUE(done.get());
    EXPECT_TRUE(view_.calls.empty());
    EXPECT_TRUE(boxes_.empty());
}

}  // namespace
}  // namespace tessarin::testing
