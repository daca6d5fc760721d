/*
 * Accepts one client on a listening Unix socket, opens a second connection to the keyboard for it,
 * and forwards messages between the two on a background thread. The constructor sets up the
 * descriptors and starts that thread, which goes through Run into Pass until either side ends or
 * the destructor signals it. The recorded list is shared with callers under lock_.
 */
#include "device/recording_relay.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <optional>

#include "device/seqpacket_socket.h"
#include "pellix/sim/sim_wire.h"

namespace tessarin::bench {

RecordingRelay::RecordingRelay(const std::filesystem::path& listenPath,
                               const std::filesystem::path& keyboardSocket) {
    const std::optional<sockaddr_un> address = UnixAddress(listenPath);
    if (!address) {
        return;
    }
    // A file left at this path would make bind fail.
    std::filesystem::remove(listenPath);
    const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return;
    }
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0 ||
        ::listen(fd, 1) != 0) {
        ::close(fd);
        return;
    }
    // Stored only once listen has succeeded, so listening() stays false after the earlier returns.
    listenFd_ = fd;
    stopFd_ = ::eventfd(0, EFD_CLOEXEC);
    thread_ = std::thread([this, keyboardSocket] { Run(keyboardSocket); });
}

RecordingRelay::~RecordingRelay() {
    if (thread_.joinable()) {
        const std::uint64_t one = 1;
        // The eventfd's count is never read back, so it stays readable and stops the thread
        // whether it waits in Run or only later reaches the poll in Pass.
        [[maybe_unused]] const ssize_t written = ::write(stopFd_, &one, sizeof one);
        thread_.join();
    }
    for (const int fd : {listenFd_, stopFd_}) {
        if (fd >= 0) {
            ::close(fd);
        }
    }
}

std::vector<WirePacket> RecordingRelay::Reports() const {
    std::lock_guard hold(lock_);
    return reports_;
}

void RecordingRelay::Run(std::filesystem::path keyboardSocket) {
    pollfd waiting[2] = {{listenFd_, POLLIN, 0}, {stopFd_, POLLIN, 0}};
    while (::poll(waiting, 2, -1) < 0 && errno == EINTR) {
    }
    if (waiting[1].revents != 0 || (waiting[0].revents & POLLIN) == 0) {
        return;
    }
    const int clientFd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    // The keyboard is connected only once a client is there; if that fails, the client is closed
    // and sees its connection end.
    const int keyboardFd = clientFd >= 0 ? ConnectSeqpacket(keyboardSocket) : -1;
    if (keyboardFd >= 0) {
        Pass(clientFd, keyboardFd);
        ::close(keyboardFd);
    }
    if (clientFd >= 0) {
        ::close(clientFd);
    }
}

void RecordingRelay::Pass(int clientFd, int keyboardFd) {
    std::vector<std::uint8_t> buffer(simwire::kMaxMessage);
    pollfd watched[3] = {{clientFd, POLLIN, 0}, {keyboardFd, POLLIN, 0}, {stopFd_, POLLIN, 0}};
    for (;;) {
        if (::poll(watched, 3, -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            return;
        }
        if (watched[2].revents != 0) {
            return;
        }
        for (int from = 0; from < 2; ++from) {
            // A hang-up counts too: recv hands over what is still queued before it returns 0.
            if (watched[from].revents == 0) {
                continue;
            }
            const ssize_t got = ::recv(watched[from].fd, buffer.data(), buffer.size(), 0);
            if (got <= 0) {
                return;
            }
            const std::size_t size = static_cast<std::size_t>(got);
            if (from == 0 && buffer[0] == static_cast<std::uint8_t>(simwire::Kind::Report)) {
                // Kept before it is forwarded, so a report the keyboard has answered is already in
                // Reports().
                std::lock_guard hold(lock_);
                reports_.emplace_back(buffer.begin(), buffer.begin() + got);
            }
            if (::send(watched[1 - from].fd, buffer.data(), size, MSG_NOSIGNAL) != got) {
                return;
            }
        }
    }
}

}  // namespace tessarin::bench
