/*
 * Posts show and hide messages to an ApplyProgressWorker and compares the calls that a
 * FakeMainWindow recorded. WaitUntilIdle comes first and Settle second, because the worker's calls
 * are themselves queued for the window's thread.
 */
#include <gtest/gtest.h>

#include <vector>

#include "device/events/apply_progress_worker.h"
#include "device/events/fake_main_window.h"
#include "device/events/message_codes.h"

namespace tessarin::testing {
namespace {

// Showing puts up the picture before the timer starts; hiding goes the other way round, timer
// first.
const std::vector<WindowCall> kShown{ProgressCall(true),
                                     TimerCall(kTimerBusyIndicator, kBusyIndicatorPeriodMs)};
const std::vector<WindowCall> kHidden{KillTimerCall(kTimerBusyIndicator), ProgressCall(false)};

std::vector<WindowCall> Joined(std::initializer_list<std::vector<WindowCall>> parts) {
    std::vector<WindowCall> all;
    for (const std::vector<WindowCall>& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

TEST(ApplyProgressWorkerTest, ShowAndHideDriveTheBusyTimerInOrder) {
    FakeMainWindow window;
    ApplyProgressWorker worker(window);
    worker.Post(kProgressShow);
    worker.Post(kProgressHide);
    // Any message other than hide shows.
    worker.Post(1027);
    worker.Post(kProgressHide);
    worker.WaitUntilIdle();
    window.Settle();
    EXPECT_EQ(window.Calls(), Joined({kShown, kHidden, kShown, kHidden}));
}

TEST(ApplyProgressWorkerTest, StopEndsAHideAtOnceAndLaterMessagesAreDropped) {
    FakeMainWindow window;
    ApplyProgressWorker worker(window);
    worker.Post(kProgressShow);
    // The show is done before the hide is posted, so only the hide's fate depends on timing.
    worker.WaitUntilIdle();
    worker.Post(kProgressHide);
    worker.Stop();
    // A show that still got through after the stop would add a second kShown and match neither
    // accepted list.
    worker.Post(kProgressShow);
    worker.WaitUntilIdle();
    window.Settle();
    const std::vector<WindowCall> calls = window.Calls();
    // The hide was either taken before the stop (timer stopped) or dropped with the queue.
    EXPECT_TRUE(calls == kShown || calls == Joined({kShown, kHidden}))
        << ::testing::PrintToString(calls);
}

}  // namespace
}  // namespace tessarin::testing
