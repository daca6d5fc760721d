// What wakes the hidraw monitor besides udev: nodes it had no access to, and a resume.
#include <gtest/gtest.h>
#include <poll.h>

#include <cerrno>

#include "pellix/hidraw/access_retry.h"
#include "pellix/hidraw/resume_watch.h"

namespace tessarin::pellix {
namespace {

TEST(AccessRetry, TriesAgainABoundedNumberOfTimesWhileAccessIsRefused) {
    EXPECT_TRUE(AccessRetry::Refused(EACCES));
    EXPECT_TRUE(AccessRetry::Refused(EPERM));
    EXPECT_FALSE(AccessRetry::Refused(ENOENT));
    EXPECT_FALSE(AccessRetry::Refused(ENODEV));

    AccessRetry retry;
    EXPECT_EQ(retry.AfterScan(false), -1);
    for (int i = 0; i < AccessRetry::kTries; ++i) {
        ASSERT_EQ(retry.AfterScan(true), AccessRetry::kDelayMs) << "try " << i;
    }
    EXPECT_EQ(retry.AfterScan(true), -1);  // given up: only udev events look again
    EXPECT_EQ(retry.AfterScan(true), -1);
    // Access granted (or the node gone); a later refusal starts the tries again.
    EXPECT_EQ(retry.AfterScan(false), -1);
    EXPECT_EQ(retry.AfterScan(true), AccessRetry::kDelayMs);
}

TEST(ResumeWatch, TellsASleepFromAClockSetting) {
    std::int64_t suspended = 5'000'000'000;
    ResumeWatch watch([&] { return suspended; });
    ASSERT_GE(watch.fd(), 0);
    pollfd watched{.fd = watch.fd(), .events = POLLIN, .revents = 0};
    EXPECT_EQ(::poll(&watched, 1, 0), 0);  // nothing has happened yet

    EXPECT_FALSE(watch.Resumed());  // the clock was set: no time spent asleep
    suspended += 30'000'000'000;
    EXPECT_TRUE(watch.Resumed());
    EXPECT_FALSE(watch.Resumed());  // the same sleep is told once
    suspended += 1'000'000;
    EXPECT_FALSE(watch.Resumed());  // clock readings that differ by a little
    suspended += 2'000'000'000;
    EXPECT_TRUE(watch.Resumed());
    EXPECT_EQ(::poll(&watched, 1, 0), 0);  // set again after each wake
}

}  // namespace
}  // namespace tessarin::pellix
