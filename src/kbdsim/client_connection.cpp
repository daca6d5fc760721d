/*
 * Sends packets to one client without blocking, keeping in order those the socket cannot take yet.
 * Send queues and then calls Flush, which the owner calls again once the socket is writable. A
 * hard error or a full queue closes the client, after which Send and Flush do nothing.
 */
#include "kbdsim/client_connection.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace tessarin::kbdsim {

ClientConnection::~ClientConnection() {
    Close();
}

// The source is left with -1, so its destructor does not close the moved descriptor.
ClientConnection::ClientConnection(ClientConnection&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), outbox_(std::move(other.outbox_)) {}

ClientConnection& ClientConnection::operator=(ClientConnection&& other) noexcept {
    if (this != &other) {
        Close();
        fd_ = std::exchange(other.fd_, -1);
        outbox_ = std::move(other.outbox_);
    }
    return *this;
}

void ClientConnection::Send(std::vector<std::uint8_t> packet) {
    if (!open()) {
        return;
    }
    if (outbox_.size() >= kMaxQueued) {
        Close();
        return;
    }
    outbox_.push_back(std::move(packet));
    Flush();
}

void ClientConnection::Flush() {
    while (open() && !outbox_.empty()) {
        const std::vector<std::uint8_t>& packet = outbox_.front();
        // MSG_NOSIGNAL turns a vanished peer into an error instead of a SIGPIPE.
        ssize_t sent = ::send(fd_, packet.data(), packet.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
        if (sent < 0) {
            if (errno == EINTR) {
                continue;
            }
            // A full socket buffer leaves the packet at the front for the next Flush.
            if (errno != EAGAIN && errno != EWOULDBLOCK) {
                Close();
            }
            return;
        }
        outbox_.pop_front();
    }
}

void ClientConnection::Close() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    outbox_.clear();
}

}  // namespace tessarin::kbdsim
