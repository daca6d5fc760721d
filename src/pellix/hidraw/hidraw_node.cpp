/*
 * Runs one open hidraw node: a reader thread polls it and hands routed input reports to the
 * listener, while Write sends reports on the caller's thread. A stop signal ends the reader
 * silently, whereas a failure marks the node as lost and tells the listener.
 */
#include "pellix/hidraw/hidraw_node.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "pellix.h"
#include "pellix/hidraw/hidraw_ioctl.h"
#include "pellix/hidraw/report_routing.h"

namespace tessarin::pellix {

namespace {

constexpr std::size_t kReadBufferBytes = 16384;

}  // namespace

HidrawNode::HidrawNode(int fd, DescriptorLayout layout, NodeListener& listener)
    : fd_(fd), layout_(std::move(layout)), listener_(listener) {}

// The signal wakes the reader out of poll so that the join can finish. The descriptor is closed
// last, so the reader never polls a closed or reused number.
HidrawNode::~HidrawNode() {
    stop_.Notify();
    if (reader_.joinable()) {
        reader_.join();
    }
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

bool HidrawNode::Start() {
    // Without a working stop signal the reader could not be woken, and the destructor would wait
    // forever.
    if (fd_ < 0 || !stop_.valid()) {
        return false;
    }
    reader_ = std::thread([this] { Read(); });
    return true;
}

int HidrawNode::Write(Collection collection, std::span<const std::uint8_t> data) {
    std::optional<OutgoingReport> report = PrepareOutgoingReport(layout_, collection, data);
    if (!report) {
        return PELLIX_ERROR_INVALID_ARGUMENT;
    }
    // Held through the retries, so reports from several threads go out one at a time.
    std::lock_guard guard(writeLock_);
    if (report->type == ReportType::Feature) {
        return SendFeatureReport(fd_, report->bytes);
    }
    ssize_t written;
    do {
        written = ::write(fd_, report->bytes.data(), report->bytes.size());
    } while (written < 0 && errno == EINTR);
    if (written < 0) {
        return WriteFailure(errno);
    }
    // A report counts only as a whole: 64 of 65 bytes written is an error.
    return written == static_cast<ssize_t>(report->bytes.size()) ? 1 : PELLIX_ERROR_IO;
}

void HidrawNode::Read() {
    std::vector<std::uint8_t> buffer(kReadBufferBytes);
    pollfd watched[2] = {{.fd = fd_, .events = POLLIN, .revents = 0},
                         {.fd = stop_.fd(), .events = POLLIN, .revents = 0}};
    for (;;) {
        if (::poll(watched, 2, -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            break;
        }
        if (watched[1].revents != 0) {
            return;
        }
        // Tested before the error flags, so input that arrives together with a hang-up is still
        // read.
        if ((watched[0].revents & POLLIN) != 0) {
            ssize_t got = ::read(fd_, buffer.data(), buffer.size());
            if (got < 0 && (errno == EINTR || errno == EAGAIN)) {
                continue;
            }
            if (got <= 0) {
                break;
            }
            std::span<const std::uint8_t> report(buffer.data(), static_cast<std::size_t>(got));
            // A report without a route is dropped. The listener gets a view into the buffer, which
            // the next read overwrites.
            if (std::optional<RoutedInput> routed = RouteInputReport(layout_, report)) {
                listener_.OnNodeInput(routed->collection, report.subspan(routed->offset),
                                      routed->reportId);
            }
        } else if (watched[0].revents != 0) {
            break;
        }
    }
    // Set before the call, so the listener already finds lost() true.
    lost_ = true;
    listener_.OnNodeLost();
}

}  // namespace tessarin::pellix
