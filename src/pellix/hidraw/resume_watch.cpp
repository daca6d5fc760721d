#include "pellix/hidraw/resume_watch.h"

#include <sys/timerfd.h>
#include <unistd.h>

#include <ctime>
#include <utility>

namespace tessarin::pellix {

namespace {

// Clock readings differ by a little even without a suspend.
constexpr std::int64_t kLeastSleepNs = 100'000'000;

std::int64_t Nanoseconds(clockid_t clock) {
    timespec now{};
    ::clock_gettime(clock, &now);
    return std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

}  // namespace

std::int64_t ResumeWatch::SuspendedNanoseconds() {
    // Read the suspended-aware clock last so that a race adds to the difference, never hides it.
    std::int64_t monotonic = Nanoseconds(CLOCK_MONOTONIC);
    return Nanoseconds(CLOCK_BOOTTIME) - monotonic;
}

ResumeWatch::ResumeWatch(SuspendedClock clock)
    : clock_(std::move(clock)),
      suspended_(clock_()),
      fd_(::timerfd_create(CLOCK_REALTIME, TFD_CLOEXEC | TFD_NONBLOCK)) {
    Arm();
}

ResumeWatch::~ResumeWatch() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

void ResumeWatch::Arm() {
    if (fd_ < 0) {
        return;
    }
    // An expiry that never comes: only the cancellation wakes the timer.
    itimerspec never{};
    never.it_value.tv_sec = static_cast<time_t>(0x7FFFFFFF);
    if (::timerfd_settime(fd_, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &never, nullptr) < 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

bool ResumeWatch::Resumed() {
    if (fd_ >= 0) {
        std::uint64_t expirations = 0;
        // Fails with ECANCELED after a clock change; either way the timer is set again.
        [[maybe_unused]] ssize_t got = ::read(fd_, &expirations, sizeof expirations);
        Arm();
    }
    std::int64_t now = clock_();
    bool slept = now - suspended_ >= kLeastSleepNs;
    suspended_ = now;
    return slept;
}

}  // namespace tessarin::pellix
