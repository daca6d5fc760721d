/*
 * Turns inotify events into a count of saves with one flag: the first create or change sets
 * saving_, and the next close after writing clears it. Take alone reads the descriptor and updates
 * starts_, saving_ and saved_; the two waiting methods reach it through WaitUntil. Events are read
 * only during a wait or Drain, so starts() and saved() are as old as the last such call.
 */
#include "save_watch.h"

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

namespace tessarin::testing {
namespace {

using WatchClock = std::chrono::steady_clock;
constexpr auto kWatchSafeguard = std::chrono::seconds(30);
constexpr int kWatchPollMs = 5;

}  // namespace

SaveWatch::SaveWatch(const std::vector<std::filesystem::path>& folders)
    : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    for (const std::filesystem::path& folder : folders) {
        ::inotify_add_watch(fd_, folder.c_str(), IN_CREATE | IN_MODIFY | IN_CLOSE_WRITE);
    }
}

SaveWatch::~SaveWatch() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

bool SaveWatch::WaitForStarts(int count, const std::function<bool()>& running) {
    return WaitUntil([this, count] { return starts_ >= count; }, running);
}

bool SaveWatch::WaitForEnds(int count, const std::function<bool()>& running) {
    return WaitUntil([this, count] { return static_cast<int>(saved_.size()) >= count; }, running);
}

void SaveWatch::Drain() {
    Take(0);
}

bool SaveWatch::WaitUntil(const std::function<bool()>& done, const std::function<bool()>& running) {
    const auto deadline = WatchClock::now() + kWatchSafeguard;
    while (!done()) {
        if (!running() || WatchClock::now() >= deadline) {
            // The writer's last events may still be queued when it ends, so they are read before
            // the final answer.
            Drain();
            return done();
        }
        Take(kWatchPollMs);
    }
    return true;
}

void SaveWatch::Take(int timeoutMs) {
    pollfd ready{fd_, POLLIN, 0};
    if (::poll(&ready, 1, timeoutMs) <= 0) {
        return;
    }
    alignas(inotify_event) char buffer[64 * 1024];
    for (;;) {
        const ssize_t length = ::read(fd_, buffer, sizeof buffer);
        // The descriptor does not block: an empty queue makes read fail, which ends the loop.
        if (length <= 0) {
            return;
        }
        for (ssize_t at = 0; at < length;) {
            inotify_event event;
            // Records vary in length: a fixed header, then len bytes of name padded with nulls.
            // The header is copied out, and the next record starts after both parts.
            std::memcpy(&event, buffer + at, sizeof event);
            const std::string name = event.len > 0 ? std::string(buffer + at + sizeof event) : "";
            at += static_cast<ssize_t>(sizeof event + event.len);
            if ((event.mask & IN_ISDIR) != 0) {
                continue;
            }
            // Create, modify, modify, close counts as one start and one end, since later changes
            // find saving_ already set.
            if ((event.mask & (IN_CREATE | IN_MODIFY)) != 0 && !saving_) {
                saving_ = true;
                ++starts_;
            }
            if ((event.mask & IN_CLOSE_WRITE) != 0 && saving_) {
                saving_ = false;
                saved_.push_back(name);
            }
        }
    }
}

}  // namespace tessarin::testing
