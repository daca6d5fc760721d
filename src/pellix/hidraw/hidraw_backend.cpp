/*
 * Keeps the open keyboard nodes in step with what udev finds. Start scans once on the caller's
 * thread and then leaves the work to Monitor, which waits for a stop, a lost node, a udev event, a
 * resume or the retry delay. Udev events serve only as wake-ups, as Rescan compares the whole list
 * found with the nodes held.
 */
#include "pellix/hidraw/hidraw_backend.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "pellix/hidraw/hidraw_ioctl.h"
#include "pellix/hidraw/udev_library.h"
#include "pellix/hidraw/udev_scan.h"

namespace tessarin::pellix {

namespace {

constexpr int kLostNodeSettleMs = 100;

bool Contains(const std::vector<NodeAddress>& found, const std::string& path) {
    return std::any_of(found.begin(), found.end(),
                       [&](const NodeAddress& address) { return address.path == path; });
}

bool Contains(const std::vector<std::string>& paths, const std::string& path) {
    return std::find(paths.begin(), paths.end(), path) != paths.end();
}

}  // namespace

HidrawBackend::HidrawBackend(DeviceEvents& events)
    : events_(events), nodes_(events, [this] { rescan_.Notify(); }) {}

HidrawBackend::~HidrawBackend() {
    // Comes first, because the monitor thread uses the udev objects released below.
    Stop();
    if (monitor_ != nullptr) {
        lib_->monitorUnref(monitor_);
    }
    if (udev_ != nullptr) {
        lib_->unref(udev_);
    }
}

bool HidrawBackend::Start() {
    lib_ = Udev();
    if (lib_ == nullptr) {
        return false;
    }
    udev_ = lib_->newContext();
    if (udev_ == nullptr || !stop_.valid() || !rescan_.valid()) {
        return false;
    }
    // Without a monitor (no netlink socket) the keyboards present now are still found.
    monitor_ = lib_->monitorNewFromNetlink(udev_, "udev");
    // The filter is set before receiving is turned on, so events of other subsystems do not wake
    // the monitor thread.
    if (monitor_ != nullptr &&
        (lib_->monitorFilterSubsystemDevtype(monitor_, "hidraw", nullptr) < 0 ||
         lib_->monitorEnableReceiving(monitor_) < 0)) {
        lib_->monitorUnref(monitor_);
        monitor_ = nullptr;
    }
    // Scanning before the thread exists keeps Rescan and the retry count on one thread at a time.
    retryMs_ = accessRetry_.AfterScan(Rescan());
    thread_ = std::thread([this] { Monitor(); });
    return true;
}

int HidrawBackend::Write(Collection collection, std::span<const std::uint8_t> data) {
    return nodes_.Write(collection, data);
}

void HidrawBackend::Stop() {
    stop_.Notify();
    if (thread_.joinable()) {
        thread_.join();
    }
    // Only after the join, or a scan still running could add nodes again.
    nodes_.RemoveAll();
}

bool HidrawBackend::Rescan() {
    std::vector<NodeAddress> found = ScanKeyboardNodes(*lib_, udev_);
    std::vector<std::string> lost = nodes_.LostPaths();
    for (const std::string& path : nodes_.Paths()) {
        // A lost node whose path is still found is removed here and opened afresh below in the
        // same scan.
        if (!Contains(found, path) || Contains(lost, path)) {
            nodes_.Remove(path);
        }
    }
    std::vector<std::string> held = nodes_.Paths();
    bool refused = false;
    for (const NodeAddress& address : found) {
        if (Contains(held, address.path)) {
            continue;
        }
        int fd = ::open(address.path.c_str(), O_RDWR | O_CLOEXEC);
        if (fd < 0) {
            // Only a refusal for lack of access asks for a retry; other open failures wait for the
            // next scan.
            refused = refused || AccessRetry::Refused(errno);
            continue;
        }
        std::optional<std::vector<std::uint8_t>> descriptor = ReadReportDescriptor(fd);
        DescriptorParse parse = descriptor ? ParseReportDescriptor(*descriptor) : DescriptorParse{};
        if (!descriptor || parse.error != DescriptorError::None) {
            ::close(fd);
            continue;
        }
        nodes_.Add(address.identity, address.path, fd, parse.layout);
    }
    nodes_.Publish();
    return refused;
}

void HidrawBackend::Monitor() {
    // poll skips a negative descriptor, so without a monitor that entry stays quiet.
    pollfd watched[4] = {
        {.fd = stop_.fd(), .events = POLLIN, .revents = 0},
        {.fd = rescan_.fd(), .events = POLLIN, .revents = 0},
        {.fd = monitor_ != nullptr ? lib_->monitorGetFd(monitor_) : -1,
         .events = POLLIN,
         .revents = 0},
        {.fd = resume_.fd(), .events = POLLIN, .revents = 0},
    };
    for (;;) {
        // A wait of -1 has no limit. After 1000 ms without an event, poll returns 0, no entry is
        // set and control falls through to the rescan.
        if (::poll(watched, 4, retryMs_) < 0) {
            if (errno == EINTR) {
                continue;
            }
            return;
        }
        if (watched[0].revents != 0) {
            return;
        }
        if (watched[3].revents != 0 && resume_.Resumed()) {
            // The status writes go out on the library's own thread, never on this one.
            events_.OnResume();
        }
        if (watched[1].revents != 0) {
            // A node failed: let its removal arrive first, and keep a node that fails again
            // at once from being reopened in a tight loop.
            rescan_.Clear();
            pollfd stop = watched[0];
            // Waits on the stop signal alone, so Stop is not held up by the settling time.
            if (::poll(&stop, 1, kLostNodeSettleMs) > 0) {
                return;
            }
        }
        if (watched[2].revents != 0) {
            DrainMonitor();
        }
        retryMs_ = accessRetry_.AfterScan(Rescan());
    }
}

void HidrawBackend::DrainMonitor() {
    // Messages left unread would keep the socket readable and make poll return at once. One scan
    // then answers them all.
    while (udev_device* device = lib_->monitorReceiveDevice(monitor_)) {
        lib_->deviceUnref(device);
    }
}

}  // namespace tessarin::pellix
