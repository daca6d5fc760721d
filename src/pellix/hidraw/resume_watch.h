#pragma once

#include <cstdint>
#include <functional>

namespace tessarin::pellix {

// Notices that the system has slept. The kernel wakes a realtime timer that is cancelled on
// clock changes at every resume (and at every setting of the clock); the time the system spent
// suspended, CLOCK_BOOTTIME less CLOCK_MONOTONIC, tells a resume from a clock setting.
class ResumeWatch {
  public:
    // The nanoseconds the system has spent suspended since it booted.
    using SuspendedClock = std::function<std::int64_t()>;
    static std::int64_t SuspendedNanoseconds();

    explicit ResumeWatch(SuspendedClock clock = SuspendedNanoseconds);
    ~ResumeWatch();
    ResumeWatch(const ResumeWatch&) = delete;
    ResumeWatch& operator=(const ResumeWatch&) = delete;

    // Readable when the system may have resumed; -1 when the kernel gives no such timer.
    int fd() const { return fd_; }
    // After fd() became readable: re-arms the timer and tells whether the system slept since
    // the last call (or since construction).
    bool Resumed();

  private:
    void Arm();

    SuspendedClock clock_;
    std::int64_t suspended_;
    int fd_;
};

}  // namespace tessarin::pellix
