#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace tessarin::testing {

// A connected SOCK_SEQPACKET pair: one packet per report, as a hidraw node reads and writes.
struct SocketPair {
    int library = -1;  // handed to the code under test, which closes it
    int device = -1;   // the test's end, closed with the object
    SocketPair();
    ~SocketPair();
    SocketPair(const SocketPair&) = delete;
    SocketPair& operator=(const SocketPair&) = delete;
};

void SendPacket(int fd, const std::vector<std::uint8_t>& bytes);
// The next packet, or nothing after 10 s.
std::optional<std::vector<std::uint8_t>> ReceivePacket(int fd);

}  // namespace tessarin::testing
