/*
 * Delivers window messages and timer ticks to handlers on the user-interface thread, whichever
 * thread they come from. Send runs the handler directly when called on that thread and otherwise
 * waits for it to run there; Post queues and returns. The test thread plays the user-interface
 * thread, so work from elsewhere runs only while a test handles events, mostly through
 * ProcessUntil. After Close, calls are dropped or answered with 0, and a sender already waiting is
 * released.
 */
#include "platform/window/window_message_target.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <atomic>
#include <future>
#include <thread>
#include <vector>

namespace tessarin {
namespace {

// Handles events until `done` holds (or a generous safeguard passes).
template <typename Condition>
bool ProcessUntil(Condition done) {
    QElapsedTimer safeguard;
    safeguard.start();
    while (!done()) {
        if (safeguard.elapsed() > 10000) {
            return false;
        }
        // The 10 ms limit brings control back to the condition and the safeguard even under a
        // steady flow of events.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

struct Received {
    std::uint32_t message;
    std::uintptr_t wParam;
    std::intptr_t lParam;
    std::thread::id thread;
};

class WindowMessageTargetTest : public ::testing::Test {
  protected:
    void SetUp() override {
        target_.SetHandlers(
            [this](std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
                received_.push_back({message, wParam, lParam, std::this_thread::get_id()});
                // The answer is the message plus one, 0x5350 giving 0x5351, so it cannot be
                // confused with the 0 of a closed target.
                return static_cast<std::intptr_t>(message + 1);
            },
            [this](std::uint32_t id) {
                fired_.push_back(id);
                if (stopOnFire_) {
                    target_.KillTimer(id);
                }
            });
    }

    WindowMessageTarget target_;
    std::vector<Received> received_;
    std::vector<std::uint32_t> fired_;
    bool stopOnFire_ = false;
};

TEST_F(WindowMessageTargetTest, SendOnTheUiThreadRunsAtOnce) {
    // No event is handled in this test, so the answer has to come from a direct call.
    EXPECT_EQ(target_.Send(0x5350, 7, 3), 0x5351);
    ASSERT_EQ(received_.size(), 1u);
    EXPECT_EQ(received_[0].wParam, 7u);
    EXPECT_EQ(received_[0].lParam, 3);
}

TEST_F(WindowMessageTargetTest, SendFromAnotherThreadRunsOnTheUiThreadAndWaits) {
    auto answer = std::async(std::launch::async, [this] { return target_.Send(0x4D4E, 1, 2); });
    ASSERT_TRUE(ProcessUntil(
        [&] { return answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
    EXPECT_EQ(answer.get(), 0x4D4F);
    ASSERT_EQ(received_.size(), 1u);
    EXPECT_EQ(received_[0].thread, std::this_thread::get_id());
}

TEST_F(WindowMessageTargetTest, PostedMessagesKeepTheirOrder) {
    std::thread poster([this] {
        for (std::uintptr_t i = 0; i < 50; ++i) {
            target_.Post(0x5452, i, 0);
        }
    });
    poster.join();
    EXPECT_TRUE(received_.empty()) << "posting must not run the handler at once";
    ASSERT_TRUE(ProcessUntil([&] { return received_.size() == 50; }));
    for (std::uintptr_t i = 0; i < 50; ++i) {
        EXPECT_EQ(received_[i].wParam, i);
    }
}

TEST_F(WindowMessageTargetTest, TimerWithPeriodZeroFiresOnce) {
    // A period of 0 asks for a single shot, after which the timer no longer counts as active.
    std::thread([this] { target_.SetTimer(1051, 0); }).join();
    ASSERT_TRUE(ProcessUntil([&] { return !fired_.empty(); }));
    // Give it every chance to fire again.
    QElapsedTimer wait;
    wait.start();
    while (wait.elapsed() < 100) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    EXPECT_EQ(fired_, std::vector<std::uint32_t>{1051});
    EXPECT_FALSE(target_.IsTimerActive(1051));
}

TEST_F(WindowMessageTargetTest, PeriodicTimerRunsUntilKilled) {
    target_.SetTimer(1050, 5);
    ASSERT_TRUE(ProcessUntil([&] { return fired_.size() >= 3; }));
    EXPECT_TRUE(target_.IsTimerActive(1050));
    std::thread([this] { target_.KillTimer(1050); }).join();
    // The kill comes from another thread and may need this thread to handle events first, so the
    // count is taken once the timer is inactive. The 50 ms that follow would fit ten more periods
    // of 5 ms.
    ASSERT_TRUE(ProcessUntil([&] { return !target_.IsTimerActive(1050); }));
    const std::size_t count = fired_.size();
    QElapsedTimer wait;
    wait.start();
    while (wait.elapsed() < 50) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    EXPECT_EQ(fired_.size(), count);
}

TEST_F(WindowMessageTargetTest, HandlerStopsItsOwnTimer) {
    // A timer with period 1 would go on firing, so it is the KillTimer from inside the handler
    // that ends it.
    stopOnFire_ = true;
    target_.SetTimer(1056, 1);
    ASSERT_TRUE(ProcessUntil([&] { return !fired_.empty(); }));
    EXPECT_FALSE(target_.IsTimerActive(1056));
}

TEST_F(WindowMessageTargetTest, ClosingAnswersZeroAtOnceWithoutRunning) {
    target_.Close();
    EXPECT_EQ(target_.Send(0x5350, 1, 0), 0);
    auto answer = std::async(std::launch::async, [this] { return target_.Send(0x5350, 1, 0); });
    // No event is handled here: the sender must not need the user-interface thread.
    ASSERT_EQ(answer.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(answer.get(), 0);
    // A closed target drops posts and timers; handling events afterwards shows that nothing was
    // left in the queue.
    target_.Post(0x5350, 1, 0);
    target_.SetTimer(1051, 0);
    QCoreApplication::processEvents();
    EXPECT_TRUE(received_.empty());
    EXPECT_TRUE(fired_.empty());
}

TEST_F(WindowMessageTargetTest, ClosingReleasesASenderThatWaits) {
    std::atomic<bool> sending{false};
    auto answer = std::async(std::launch::async, [&] {
        sending = true;
        return target_.Send(0x5350, 1, 0);
    });
    while (!sending) {
        std::this_thread::yield();
    }
    // The flag is set just before Send, so this pause gives the worker time to queue its message
    // and start waiting. No events are handled meanwhile, which leaves Close as the one thing that
    // can release it.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    target_.Close();
    ASSERT_EQ(answer.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(answer.get(), 0);
    QCoreApplication::processEvents();
    EXPECT_TRUE(received_.empty()) << "the queued message must not run after closing";
}

}  // namespace
}  // namespace tessarin
