/*
 * Runs a small server on its own thread, which polls a stop event, the listening socket and the
 * connected clients. A message is a four-byte header (kind, collection, 16-bit payload length)
 * followed by the payload. Test threads send to clients and take received reports while the server
 * thread accepts and receives, so clients_, reports_ and count_ are shared under lock_. Changes
 * that a test can wait for are signalled through changed_.
 */
#include "fake_sim_server.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

#include "common/byte_order.h"
#include "pellix/sim/sim_wire.h"

namespace tessarin::testing {

namespace {

constexpr auto kServerPatience = std::chrono::seconds(10);
constexpr std::uint8_t kReport = static_cast<std::uint8_t>(simwire::Kind::Report);
constexpr std::uint8_t kPresence = static_cast<std::uint8_t>(simwire::Kind::Presence);

}  // namespace

// The socket is listening before the thread starts, so a client can connect as soon as the
// constructor returns.
FakeSimServer::FakeSimServer(std::filesystem::path socketPath, std::uint32_t count)
    : socketPath_(std::move(socketPath)), count_(count) {
    listener_ = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::string path = socketPath_.string();
    // Strictly less, so the zeroed address keeps at least one zero byte after the path.
    EXPECT_LT(path.size(), sizeof address.sun_path);
    std::memcpy(address.sun_path, path.data(), path.size());
    EXPECT_EQ(::bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    EXPECT_EQ(::listen(listener_, 8), 0);
    stop_ = ::eventfd(0, EFD_CLOEXEC);
    thread_ = std::thread([this] { Run(); });
}

// The write wakes the poll and Run returns. Only after the join are the descriptors closed, since
// the thread would otherwise still be using them.
FakeSimServer::~FakeSimServer() {
    std::uint64_t one = 1;
    EXPECT_EQ(::write(stop_, &one, sizeof one), static_cast<ssize_t>(sizeof one));
    thread_.join();
    for (int client : clients_) {
        ::close(client);
    }
    ::close(listener_);
    ::close(stop_);
    // Closing a Unix socket leaves its path in the file system.
    std::filesystem::remove(socketPath_);
}

// The change and the sends share one lock with Accept: a client accepted earlier is told the new
// count here, and a later one gets it on connecting.
void FakeSimServer::SetCount(std::uint32_t count) {
    std::lock_guard guard(lock_);
    count_ = count;
    for (int client : clients_) {
        Send(client, kPresence, 0, CountPayload());
    }
}

void FakeSimServer::SendToAll(std::uint8_t kind, std::uint8_t collection,
                              const std::vector<std::uint8_t>& payload) {
    std::lock_guard guard(lock_);
    for (int client : clients_) {
        Send(client, kind, collection, payload);
    }
}

// Takes the oldest report out of the queue, so each is returned once; nothing comes back after a
// timeout.
std::optional<FakeSimServer::Message> FakeSimServer::NextReport() {
    std::unique_lock guard(lock_);
    if (!changed_.wait_for(guard, kServerPatience, [&] { return !reports_.empty(); })) {
        return std::nullopt;
    }
    Message next = reports_.front();
    reports_.erase(reports_.begin());
    return next;
}

bool FakeSimServer::WaitForClients(std::size_t count) {
    std::unique_lock guard(lock_);
    return changed_.wait_for(guard, kServerPatience, [&] { return clients_.size() >= count; });
}

void FakeSimServer::Run() {
    for (;;) {
        // Rebuilt each round to follow clients_. Slots 0 and 1 are fixed and clients start at 2;
        // one accepted in this round is first polled in the next.
        std::vector<pollfd> watched{{.fd = stop_, .events = POLLIN, .revents = 0},
                                    {.fd = listener_, .events = POLLIN, .revents = 0}};
        {
            // Held only for the copy, as poll can block without limit and tests need the lock to
            // send.
            std::lock_guard guard(lock_);
            for (int client : clients_) {
                watched.push_back({.fd = client, .events = POLLIN, .revents = 0});
            }
        }
        if (::poll(watched.data(), watched.size(), -1) < 0) {
            continue;
        }
        if (watched[0].revents != 0) {
            return;
        }
        if (watched[1].revents != 0) {
            Accept();
        }
        for (std::size_t i = 2; i < watched.size(); ++i) {
            if (watched[i].revents != 0) {
                Receive(watched[i].fd);
            }
        }
    }
}

void FakeSimServer::Accept() {
    int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) {
        return;
    }
    {
        std::lock_guard guard(lock_);
        // Added and told the count under one lock, so once WaitForClients sees the client, its
        // count message has already been sent.
        clients_.push_back(client);
        Send(client, kPresence, 0, CountPayload());
    }
    changed_.notify_all();
}

void FakeSimServer::Receive(int client) {
    std::vector<std::uint8_t> buffer(simwire::kMaxMessage);
    // SOCK_SEQPACKET keeps message boundaries, so one recv gives one message and nothing has to be
    // joined up.
    ssize_t got = ::recv(client, buffer.data(), buffer.size(), 0);
    std::lock_guard guard(lock_);
    // Zero means that the client closed its end. Dropping it here keeps the next poll list free of
    // the closed descriptor.
    if (got <= 0) {
        std::erase(clients_, client);
        ::close(client);
        return;
    }
    if (got < 4) {
        return;
    }
    // The payload is what follows the header: 68 bytes received give 64, which the length field
    // must match.
    Message message{.kind = buffer[0],
                    .collection = buffer[1],
                    .payload = {buffer.begin() + 4, buffer.begin() + got}};
    EXPECT_EQ(ReadU16(&buffer[2]), message.payload.size()) << "length field";
    // A presence message from a client asks for the count; reports are queued, and other kinds are
    // dropped.
    if (message.kind == kPresence) {
        Send(client, kPresence, 0, CountPayload());
    } else if (message.kind == kReport) {
        reports_.push_back(std::move(message));
        changed_.notify_all();
    }
}

// The caller must hold lock_. MSG_NOSIGNAL keeps a client that has gone from raising SIGPIPE in
// the test process.
void FakeSimServer::Send(int client, std::uint8_t kind, std::uint8_t collection,
                         const std::vector<std::uint8_t>& payload) {
    std::vector<std::uint8_t> message(4 + payload.size());
    message[0] = kind;
    message[1] = collection;
    WriteU16(&message[2], static_cast<std::uint16_t>(payload.size()));
    std::copy(payload.begin(), payload.end(), message.begin() + 4);
    ::send(client, message.data(), message.size(), MSG_NOSIGNAL);
}

// Reads count_, so the caller must hold lock_.
std::vector<std::uint8_t> FakeSimServer::CountPayload() const {
    std::vector<std::uint8_t> payload(4);
    WriteU32(payload.data(), count_);
    return payload;
}

}  // namespace tessarin::testing
