// Treats arbitrary bytes as what a second start sends to the running instance: they go over a
// real connection to the instance's socket, which the sender then closes for writing. Eight
// bytes or more must give the request the first eight say, the activation token that the
// length byte after them announces (or none when fewer bytes follow) and the sender its whole
// answer; fewer must give no request and a closed connection. The socket goes on taking
// requests.
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "common/byte_order.h"
#include "inputs/fuzz_inputs.h"
#include "platform/instance/instance_channel.h"
#include "platform/instance/single_instance.h"
#include "support/fuzz_scratch.h"

namespace tessarin::fuzz {
namespace {

// What is sent of longer inputs; the instance reads the request, a length byte and a token.
constexpr std::size_t kMostSent = 256;

InstanceServer& Server() {
    static InstanceServer* server = [] {
        // The instance folder lies in the runtime folder; keep it in the scratch folder.
        Require(::setenv("XDG_RUNTIME_DIR", ScratchFolder().c_str(), 1) == 0);
        return new InstanceServer();
    }();
    return *server;
}

// A blocking connection to this process's instance socket that gives up reading after a while.
int ConnectToServer() {
    const std::optional<sockaddr_un> address =
        InstanceSocketAddress(InstanceSocketPath(InstanceFolder(), ::getpid()));
    Require(address.has_value());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    Require(fd >= 0);
    const timeval wait{.tv_sec = 5, .tv_usec = 0};
    Require(::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait) == 0);
    Require(::connect(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) == 0);
    return fd;
}

bool SendAll(int fd, FuzzInput bytes) {
    while (!bytes.empty()) {
        const ssize_t sent = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent <= 0) {
            return false;
        }
        bytes = bytes.subspan(static_cast<std::size_t>(sent));
    }
    return true;
}

// Everything the instance sends until it closes the connection (at most a few bytes more than
// an answer). The instance leaves bytes after the request unread, and a connection closed with
// bytes unread ends in a reset rather than an end of stream.
std::vector<std::uint8_t> ReceiveUntilClosed(int fd) {
    std::vector<std::uint8_t> bytes;
    std::array<std::uint8_t, 16> chunk{};
    for (;;) {
        const ssize_t got = ::recv(fd, chunk.data(), chunk.size(), 0);
        Require(got >= 0 || errno == ECONNRESET);
        if (got <= 0) {
            return bytes;
        }
        bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + got);
        Require(bytes.size() <= kInstanceAnswerSize);
    }
}

}  // namespace

void InstanceRequestInput(FuzzInput input) {
    InstanceServer& server = Server();
    Require(server.IsListening());
    const FuzzInput sent = input.first(std::min(input.size(), kMostSent));
    const int fd = ConnectToServer();
    Require(SendAll(fd, sent));
    Require(::shutdown(fd, SHUT_WR) == 0);

    std::optional<InstanceServer::Pending> pending = server.TakeRequest();
    if (sent.size() < kInstanceRequestSize) {
        Require(!pending.has_value());
        Require(ReceiveUntilClosed(fd).empty());
    } else {
        Require(pending.has_value());
        Require(pending->request.message == ReadU32(sent.data()));
        Require(pending->request.code == ReadU32(sent.data() + 4));
        const FuzzInput after = sent.subspan(kInstanceRequestSize);
        const std::size_t tokenSize = after.empty() ? 0 : after[0];
        if (after.size() > tokenSize && tokenSize > 0) {
            Require(pending->activationToken ==
                    std::string(after.begin() + 1, after.begin() + 1 + tokenSize));
        } else {
            Require(pending->activationToken.empty());
        }
        const auto answer = static_cast<std::int32_t>(pending->request.message ^ 0x5A5A5A5A);
        server.Answer(*pending, answer);
        const std::vector<std::uint8_t> received = ReceiveUntilClosed(fd);
        Require(received.size() == kInstanceAnswerSize &&
                ReadU32(received.data()) == static_cast<std::uint32_t>(answer));
    }
    ::close(fd);
    Require(!server.TakeRequest().has_value());
}

}  // namespace tessarin::fuzz
