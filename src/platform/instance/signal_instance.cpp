/*
 * Connects to the socket of a given process, checks who is listening, sends the request with its
 * token and waits for the answer. One deadline, fixed on entry, covers these steps, so time spent
 * on a busy listener is taken from the time left for the answer. Only the arrival of the four
 * answer bytes counts; their value is not passed on.
 */
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <vector>

#include "platform/instance/instance_channel.h"
#include "platform/instance/single_instance.h"
#include "platform/instance/unique_fd.h"

namespace tessarin {
namespace {

constexpr std::chrono::milliseconds kBusyRetry{10};

// A full listen queue refuses at once on a Unix socket; try again until the deadline.
bool Connect(int fd, const sockaddr_un& address, InstanceDeadline deadline) {
    for (;;) {
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
            return true;
        }
        if (errno == EINTR) {
            continue;
        }
        const auto now = std::chrono::steady_clock::now();
        // Only a full queue is worth another try; a missing file or a socket nobody listens on
        // fails at once.
        if (errno != EAGAIN || now >= deadline) {
            return false;
        }
        // The pause is at most 10 ms, or 10,000,000 ns, so it fits tv_nsec with tv_sec at 0.
        const auto pause = std::min<std::chrono::nanoseconds>(kBusyRetry, deadline - now);
        const timespec delay{.tv_sec = 0, .tv_nsec = static_cast<long>(pause.count())};
        ::nanosleep(&delay, nullptr);
    }
}

}  // namespace

bool SignalInstance(pid_t pid, InstanceRequest request, int timeoutMs) {
    const InstanceDeadline deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
    if (pid <= 0) {
        return false;
    }
    const std::filesystem::path folder = InstanceFolder();
    if (folder.empty()) {
        return false;
    }
    const std::optional<sockaddr_un> address =
        InstanceSocketAddress(InstanceSocketPath(folder, pid));
    if (!address) {
        return false;
    }
    UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!fd.valid() || !Connect(fd.get(), *address, deadline)) {
        return false;
    }
    // The listener must be that very process of this user, not a stale name reused.
    const std::optional<ucred> server = PeerCredentials(fd.get());
    if (!server || server->uid != ::geteuid() || server->pid != pid) {
        return false;
    }
    const auto head = EncodeInstanceRequest(request);
    std::vector<std::uint8_t> bytes(head.begin(), head.end());
    const char* token = std::getenv("XDG_ACTIVATION_TOKEN");
    const std::vector<std::uint8_t> tail = EncodeActivationToken(token != nullptr ? token : "");
    // Both parts go out from one buffer because the receiver looks for the token's length byte
    // without waiting, right after the request.
    bytes.insert(bytes.end(), tail.begin(), tail.end());
    std::array<std::uint8_t, kInstanceAnswerSize> answer{};
    return SendExactly(fd.get(), bytes.data(), bytes.size(), deadline) &&
           ReceiveExactly(fd.get(), answer.data(), answer.size(), deadline);
}

}  // namespace tessarin
