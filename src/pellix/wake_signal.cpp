/*
 * Wraps an eventfd counter: a write makes it readable to poll, and a single read resets it however
 * many writes came before.
 */
#include "pellix/wake_signal.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>

namespace tessarin::pellix {

// Non-blocking, so Clear returns at once when nothing was notified.
WakeSignal::WakeSignal() : fd_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

WakeSignal::~WakeSignal() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

void WakeSignal::Notify() {
    std::uint64_t one = 1;
    [[maybe_unused]] ssize_t written = ::write(fd_, &one, sizeof one);
}

void WakeSignal::Clear() {
    std::uint64_t value = 0;
    [[maybe_unused]] ssize_t got = ::read(fd_, &value, sizeof value);
}

}  // namespace tessarin::pellix
