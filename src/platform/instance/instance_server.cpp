/*
 * Listens on a socket file named after this process and exchanges one request and one answer per
 * connection. The constructor sets the members only after its steps have worked, so a failure
 * leaves listenFd_ at -1 and TakeRequest and the destructor do nothing. A request that TakeRequest
 * returns must go on to Answer, which closes its connection; Pending does not close it by itself.
 */
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>

#include "common/byte_order.h"
#include "platform/instance/instance_channel.h"
#include "platform/instance/single_instance.h"
#include "platform/instance/unique_fd.h"

namespace tessarin {
namespace {

// How long a connected peer may take to send its whole request.
constexpr std::chrono::milliseconds kRequestWait{500};
// Answer may hold its caller this long when the peer does not read.
constexpr std::chrono::milliseconds kAnswerWait{500};
// With the queue full, further connects get EAGAIN, which the sending side retries.
constexpr int kBacklog = 8;

}  // namespace

InstanceServer::InstanceServer() {
    const std::filesystem::path folder = InstanceFolder();
    if (folder.empty()) {
        return;
    }
    const std::filesystem::path path = InstanceSocketPath(folder, ::getpid());
    const std::optional<sockaddr_un> address = InstanceSocketAddress(path);
    if (!address) {
        return;
    }
    UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!fd.valid()) {
        return;
    }
    // A file under our own process id can only be left over from an earlier process.
    ::unlink(path.c_str());
    if (::bind(fd.get(), reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0) {
        return;
    }
    // Clients cannot connect before listen, so the mode is set first. From bind on the file
    // exists, and a failure must remove it.
    if (::chmod(path.c_str(), 0600) != 0 || ::listen(fd.get(), kBacklog) != 0) {
        ::unlink(path.c_str());
        return;
    }
    socketPath_ = path;
    listenFd_ = fd.Release();
}

InstanceServer::~InstanceServer() {
    if (listenFd_ < 0) {
        return;
    }
    ::close(listenFd_);
    // A forked copy of this object must not remove the file of the process that made it.
    if (socketPath_ == InstanceSocketPath(socketPath_.parent_path(), ::getpid())) {
        ::unlink(socketPath_.c_str());
    }
}

std::optional<InstanceServer::Pending> InstanceServer::TakeRequest() {
    if (listenFd_ < 0) {
        return std::nullopt;
    }
    int accepted = -1;
    do {
        // Accepted sockets do not inherit the non-blocking flag on Linux, and without it a silent
        // peer would block ReceiveExactly past its deadline.
        accepted = ::accept4(listenFd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    } while (accepted < 0 && errno == EINTR);
    UniqueFd connection(accepted);
    if (!connection.valid()) {
        return std::nullopt;
    }
    const std::optional<ucred> peer = PeerCredentials(connection.get());
    if (!peer || peer->uid != ::geteuid()) {
        return std::nullopt;
    }
    std::array<std::uint8_t, kInstanceRequestSize> bytes{};
    if (!ReceiveExactly(connection.get(), bytes.data(), bytes.size(),
                        std::chrono::steady_clock::now() + kRequestWait)) {
        return std::nullopt;
    }
    std::string token =
        ReceiveActivationToken(connection.get(), std::chrono::steady_clock::now() + kRequestWait);
    return Pending{.request = DecodeInstanceRequest(bytes),
                   .connectionFd = connection.Release(),
                   .activationToken = std::move(token)};
}

void InstanceServer::Answer(Pending& pending, std::int32_t answer) {
    UniqueFd connection(pending.connectionFd);
    // A second Answer for the same Pending then finds -1 and does nothing, rather than closing a
    // descriptor number that may be in use again.
    pending.connectionFd = -1;
    if (!connection.valid()) {
        return;
    }
    std::array<std::uint8_t, kInstanceAnswerSize> bytes{};
    WriteU32(bytes.data(), static_cast<std::uint32_t>(answer));
    SendExactly(connection.get(), bytes.data(), bytes.size(),
                std::chrono::steady_clock::now() + kAnswerWait);
}

}  // namespace tessarin
