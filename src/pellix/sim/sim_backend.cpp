/*
 * Talks to the virtual keyboard over a Unix socket and turns its packets into keyboard lists and
 * input reports for DeviceEvents. Start spawns one thread that connects, asks for the keyboard
 * count and serves messages until the peer goes away or Stop signals. Received counts and reports
 * reach the events object on that thread, while Write sends on the caller's. The descriptor and
 * the count are shared between the two under sendLock_; settleLock_ covers just the flag Start
 * waits for.
 */
#include "pellix/sim/sim_backend.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <optional>
#include <vector>

#include "common/byte_order.h"
#include "pellix.h"
#include "pellix/sim/sim_wire.h"

namespace tessarin::pellix {

namespace {

constexpr int kSendTimeoutMs = 1000;

struct CollectionPair {
    simwire::Collection wire;
    Collection collection;
};

// Both directions search this one table, so a collection missing here can be neither received nor
// sent under its own number.
constexpr CollectionPair kCollectionPairs[] = {
    {simwire::Collection::Control, Collection::Control},
    {simwire::Collection::Consumer, Collection::Consumer},
    {simwire::Collection::Bank, Collection::Bank},
};

// The byte comes from the peer and may hold any value; an unlisted one, None included, gives
// nothing and Handle drops the report.
std::optional<Collection> FromWire(std::uint8_t wire) {
    for (const CollectionPair& pair : kCollectionPairs) {
        if (static_cast<std::uint8_t>(pair.wire) == wire) {
            return pair.collection;
        }
    }
    return std::nullopt;
}

std::uint8_t ToWire(Collection collection) {
    for (const CollectionPair& pair : kCollectionPairs) {
        if (pair.collection == collection) {
            return static_cast<std::uint8_t>(pair.wire);
        }
    }
    return static_cast<std::uint8_t>(simwire::Collection::None);
}

// Waits until `fd` is readable or `timeoutMs` passes (-1: no limit). False when interrupted by
// an error.
bool WaitReadable(int fd, int timeoutMs) {
    pollfd watched{.fd = fd, .events = POLLIN, .revents = 0};
    int ready;
    do {
        ready = ::poll(&watched, 1, timeoutMs);
    } while (ready < 0 && errno == EINTR);
    return ready > 0;
}

}  // namespace

SimBackend::SimBackend(DeviceEvents& events, std::string socketPath)
    : events_(events), socketPath_(std::move(socketPath)) {}

SimBackend::~SimBackend() {
    Stop();
}

bool SimBackend::Start() {
    // Without the eventfd the thread could not be told to end, so none is started.
    if (!stop_.valid()) {
        return false;
    }
    thread_ = std::thread([this] { Run(); });
    std::unique_lock guard(settleLock_);
    // The result is ignored on purpose: with no answer in time Start still succeeds and the thread
    // keeps trying.
    settleWake_.wait_for(guard, std::chrono::milliseconds(kFirstAnswerMs),
                         [this] { return settled_; });
    return true;
}

int SimBackend::Write(Collection collection, std::span<const std::uint8_t> data) {
    // The upper limit of 40000 also keeps the length within the header's 16-bit field.
    if (data.empty() || data.size() > simwire::kMaxPayload) {
        return PELLIX_ERROR_INVALID_ARGUMENT;
    }
    // Held through the send, so Run cannot close the descriptor while it is in use here.
    std::lock_guard guard(sendLock_);
    if (fd_ < 0 || count_ == 0) {
        return 0;
    }
    return Send(fd_, static_cast<std::uint8_t>(simwire::Kind::Report), ToWire(collection), data)
               ? 1
               : PELLIX_ERROR_IO;
}

void SimBackend::Stop() {
    // Must come before the join: it wakes the poll in Serve as well as the retry pause in Run. The
    // signal stays set, and the joinable check lets the destructor call Stop again.
    stop_.Notify();
    if (thread_.joinable()) {
        thread_.join();
    }
}

void SimBackend::Run() {
    for (;;) {
        int fd = Connect();
        if (fd >= 0) {
            {
                std::lock_guard guard(sendLock_);
                fd_ = fd;
                // An empty Presence message asks for the count. Until the answer arrives count_ is
                // 0 and Write returns 0.
                Send(fd, static_cast<std::uint8_t>(simwire::Kind::Presence),
                     static_cast<std::uint8_t>(simwire::Collection::None), {});
            }
            bool stopped = Serve(fd);
            {
                std::lock_guard guard(sendLock_);
                // Withdrawn before the close, so Write cannot send to a descriptor number the
                // system has given to something else.
                fd_ = -1;
            }
            ::close(fd);
            if (stopped) {
                break;  // End is no unplug: nothing more is told
            }
            SetCount(0);
        }
        // A failed connect settles too, so Start does not sit out its full wait when no simulator
        // runs.
        MarkSettled();
        // The pause between attempts doubles as the stop check: a timeout goes round again, a
        // readable signal ends the loop.
        if (WaitReadable(stop_.fd(), kRetryMs)) {
            break;
        }
    }
    // Leaving from a stopped connection skips the call inside the loop, so a waiting Start is
    // released here.
    MarkSettled();
}

int SimBackend::Connect() const {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path must be shorter than sun_path, so that the zeroed address keeps a terminating zero
    // after it.
    if (socketPath_.empty() || socketPath_.size() >= sizeof address.sun_path) {
        return -1;
    }
    std::memcpy(address.sun_path, socketPath_.data(), socketPath_.size());
    int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return -1;
    }
    // Bounds both a connect to a simulator that does not accept and every send.
    timeval timeout{.tv_sec = kSendTimeoutMs / 1000, .tv_usec = (kSendTimeoutMs % 1000) * 1000};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool SimBackend::Serve(int fd) {
    std::vector<std::uint8_t> buffer(simwire::kMaxMessage);
    pollfd watched[2] = {{.fd = fd, .events = POLLIN, .revents = 0},
                         {.fd = stop_.fd(), .events = POLLIN, .revents = 0}};
    for (;;) {
        if (::poll(watched, 2, -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        // Looked at before the socket, so a stop wins over messages still queued.
        if (watched[1].revents != 0) {
            return true;
        }
        // A hang-up with data still queued also sets POLLIN, so the remaining messages are read
        // before the connection is given up.
        if ((watched[0].revents & POLLIN) == 0) {
            return false;
        }
        ssize_t got = ::recv(fd, buffer.data(), buffer.size(), 0);
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) {
            continue;
        }
        if (got <= 0) {
            return false;
        }
        Handle(std::span<const std::uint8_t>(buffer.data(), static_cast<std::size_t>(got)));
    }
}

void SimBackend::Handle(std::span<const std::uint8_t> message) {
    // The size test must come first, as the length field is read from bytes 2 and 3. A count
    // message has 8 bytes in all, so its length field must say 4.
    if (message.size() < sizeof(simwire::Header) ||
        ReadU16(&message[2]) != message.size() - sizeof(simwire::Header)) {
        return;
    }
    std::uint8_t kind = message[0];
    std::span<const std::uint8_t> payload = message.subspan(sizeof(simwire::Header));
    if (kind == static_cast<std::uint8_t>(simwire::Kind::Presence) && payload.size() == 4) {
        std::uint32_t count = ReadU32(payload.data());
        if (count <= kMaxKeyboards) {
            SetCount(count);
            MarkSettled();
        }
        return;
    }
    if (kind == static_cast<std::uint8_t>(simwire::Kind::Report)) {
        if (std::optional<Collection> collection = FromWire(message[1])) {
            // Where the data keeps its report number, that number is passed separately as well and
            // the payload stays whole; otherwise 0 is passed.
            bool numbered = TraitsOf(*collection).dataKeepsReportId && !payload.empty();
            events_.OnInputReport(*collection, payload, numbered ? payload[0] : 0);
        }
    }
}

void SimBackend::SetCount(std::uint32_t count) {
    {
        std::lock_guard guard(sendLock_);
        count_ = count;
    }
    // Built and reported after sendLock_ is released, so a handler that calls Write does not
    // deadlock. A count of 2 gives "sim:0" and "sim:1"; 0 gives an empty list, the unplug.
    std::vector<Keyboard> keyboards;
    for (std::uint32_t index = 0; index < count; ++index) {
        keyboards.push_back(Keyboard{.identity = "sim:" + std::to_string(index),
                                     .collections = kEveryCollection,
                                     .attachment = 0});
    }
    events_.OnKeyboardsChanged(keyboards);
}

void SimBackend::MarkSettled() {
    {
        std::lock_guard guard(settleLock_);
        // Set under the lock, so the wake-up cannot fall between Start's check of the flag and its
        // sleep.
        settled_ = true;
    }
    settleWake_.notify_all();
}

bool SimBackend::Send(int fd, std::uint8_t kind, std::uint8_t collection,
                      std::span<const std::uint8_t> payload) {
    std::uint8_t header[sizeof(simwire::Header)] = {kind, collection, 0, 0};
    WriteU16(&header[2], static_cast<std::uint16_t>(payload.size()));
    // Header and payload go out in a single sendmsg because each send makes one packet; two sends
    // would arrive as two messages.
    iovec parts[2] = {{header, sizeof header},
                      {const_cast<std::uint8_t*>(payload.data()), payload.size()}};
    msghdr message{};
    message.msg_iov = parts;
    message.msg_iovlen = payload.empty() ? 1 : 2;
    ssize_t sent;
    do {
        // MSG_NOSIGNAL turns a write to a closed peer into an error instead of a SIGPIPE that
        // would end the process.
        sent = ::sendmsg(fd, &message, MSG_NOSIGNAL);
    } while (sent < 0 && errno == EINTR);
    return sent == static_cast<ssize_t>(sizeof header + payload.size());
}

}  // namespace tessarin::pellix
