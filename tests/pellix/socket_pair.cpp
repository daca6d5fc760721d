/*
 * Gives the tests a connected pair of local packet sockets, with helpers that send one whole
 * packet and wait a limited time to receive one.
 */
#include "socket_pair.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace tessarin::testing {

SocketPair::SocketPair() {
    int fds[2];
    EXPECT_EQ(::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, fds), 0);
    library = fds[0];
    device = fds[1];
}

SocketPair::~SocketPair() {
    ::close(device);
}

void SendPacket(int fd, const std::vector<std::uint8_t>& bytes) {
    ASSERT_EQ(::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL),
              static_cast<ssize_t>(bytes.size()));
}

std::optional<std::vector<std::uint8_t>> ReceivePacket(int fd) {
    pollfd watched{.fd = fd, .events = POLLIN, .revents = 0};
    if (::poll(&watched, 1, 10000) != 1) {
        return std::nullopt;
    }
    // recv cuts a longer packet off at the buffer size. An orderly close by the other end reads as
    // 0 bytes, so it comes back as an empty packet, not nullopt.
    std::vector<std::uint8_t> buffer(65536);
    ssize_t got = ::recv(fd, buffer.data(), buffer.size(), 0);
    if (got < 0) {
        return std::nullopt;
    }
    buffer.resize(static_cast<std::size_t>(got));
    return buffer;
}

}  // namespace tessarin::testing
