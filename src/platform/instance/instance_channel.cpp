/*
 * Holds what both ends of the instance socket share: naming and addressing it, asking who is at
 * the other end, and turning requests and tokens into bytes and back. The transfer loops try the
 * system call first and turn to WaitReady only when it would block, so they need a non-blocking
 * descriptor. A deadline is a fixed point in time, so several waits within one transfer share one
 * limit.
 */
#include "platform/instance/instance_channel.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "common/byte_order.h"

namespace tessarin {
namespace {

// Waits until the descriptor is ready for `events`; false at the deadline or on error.
bool WaitReady(int fd, short events, InstanceDeadline deadline) {
    for (;;) {
        // Rounding up keeps a remainder of 0.3 ms from becoming a timeout of 0, which would end
        // the wait too early.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // Longer waits are cut into polls of at most 60 seconds, and the loop works out the rest
        // anew; a passed deadline still gets one poll that returns at once.
        const auto timeout = std::clamp<long long>(left.count(), 0, 60'000);
        pollfd watched{fd, events, 0};
        const int ready = ::poll(&watched, 1, static_cast<int>(timeout));
        // Errors and hang-ups count as ready too; the caller's next recv or send reports them.
        if (ready > 0) {
            return true;
        }
        if (ready == 0 && timeout == 0) {
            return false;
        }
        if (ready < 0 && errno != EINTR) {
            return false;
        }
    }
}

}  // namespace

std::filesystem::path InstanceSocketPath(const std::filesystem::path& folder, pid_t pid) {
    return folder / ("instance-" + std::to_string(pid) + ".sock");
}

std::optional<sockaddr_un> InstanceSocketAddress(const std::filesystem::path& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string& text = path.native();
    // The terminating zero must fit as well: with the 108 bytes Linux gives sun_path, the longest
    // path is 107 characters.
    if (text.empty() || text.size() >= sizeof address.sun_path) {
        return std::nullopt;
    }
    std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
    return address;
}

// The kernel records these ids when the peer calls connect or listen, so they do not come from
// anything the peer sends.
std::optional<ucred> PeerCredentials(int socketFd) {
    ucred credentials{};
    socklen_t size = sizeof credentials;
    if (::getsockopt(socketFd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0 ||
        size != sizeof credentials) {
        return std::nullopt;
    }
    return credentials;
}

std::array<std::uint8_t, kInstanceRequestSize> EncodeInstanceRequest(InstanceRequest request) {
    std::array<std::uint8_t, kInstanceRequestSize> bytes{};
    WriteU32(bytes.data(), request.message);
    WriteU32(bytes.data() + 4, request.code);
    return bytes;
}

InstanceRequest DecodeInstanceRequest(const std::array<std::uint8_t, kInstanceRequestSize>& bytes) {
    return {.message = ReadU32(bytes.data()), .code = ReadU32(bytes.data() + 4)};
}

std::vector<std::uint8_t> EncodeActivationToken(std::string_view token) {
    if (token.empty() || token.size() > kMaxActivationTokenSize) {
        return {};
    }
    // Braces make one element that holds the length; parentheses would make that many zero bytes.
    // The token "abc" becomes 3, 'a', 'b', 'c'.
    std::vector<std::uint8_t> bytes{static_cast<std::uint8_t>(token.size())};
    bytes.insert(bytes.end(), token.begin(), token.end());
    return bytes;
}

std::string ReceiveActivationToken(int fd, InstanceDeadline deadline) {
    // Sent in the same write as the request: there now or not at all.
    std::uint8_t length = 0;
    ssize_t got = -1;
    do {
        got = ::recv(fd, &length, 1, MSG_DONTWAIT);
    } while (got < 0 && errno == EINTR);
    std::string token(got == 1 ? length : 0, '\0');
    // A token that stops short is dropped whole.
    if (!token.empty() && !ReceiveExactly(fd, reinterpret_cast<std::uint8_t*>(token.data()),
                                          token.size(), deadline)) {
        token.clear();
    }
    return token;
}

bool ReceiveExactly(int fd, std::uint8_t* data, std::size_t size, InstanceDeadline deadline) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t got = ::recv(fd, data + done, size - done, 0);
        if (got > 0) {
            done += static_cast<std::size_t>(got);
        } else if (got == 0) {
            return false;
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            if (!WaitReady(fd, POLLIN, deadline)) {
                return false;
            }
        } else if (errno != EINTR) {
            return false;
        }
    }
    return true;
}

bool SendExactly(int fd, const std::uint8_t* data, std::size_t size, InstanceDeadline deadline) {
    std::size_t done = 0;
    while (done < size) {
        // MSG_NOSIGNAL turns a write to a closed peer into an EPIPE error instead of a SIGPIPE,
        // which by default would end the process.
        const ssize_t sent = ::send(fd, data + done, size - done, MSG_NOSIGNAL);
        if (sent > 0) {
            done += static_cast<std::size_t>(sent);
        } else if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (!WaitReady(fd, POLLOUT, deadline)) {
                return false;
            }
        } else if (sent == 0 || errno != EINTR) {
            return false;
        }
    }
    return true;
}

}  // namespace tessarin
