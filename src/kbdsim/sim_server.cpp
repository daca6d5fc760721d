/*
 * Runs the simulator's event loop, in which one ppoll call watches the stop signals, the listening
 * socket, the clients and an optional device. Client messages are decoded and dispatched into the
 * shared SimulatorState, and the SimOutput that comes back goes through Publish to the clients and
 * the device. Answers go out at once or, with a latency set, wait in a queue that also shortens
 * the poll timeout. RunServer blocks the signals, opens the socket, runs the loop and then cleans
 * up, in that order.
 */
#include "kbdsim/sim_server.h"

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/signalfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <deque>
#include <string_view>
#include <vector>

#include "kbdsim/client_connection.h"
#include "kbdsim/control_executor.h"
#include "kbdsim/report_intake.h"
#include "kbdsim/send_stamp.h"
#include "kbdsim/sim_socket.h"
#include "kbdsim/state_keeper.h"
#include "kbdsim/wire_message.h"

namespace tessarin::kbdsim {
namespace {

using Clock = std::chrono::steady_clock;
using simwire::Collection;
using simwire::Kind;

constexpr std::size_t kMaxClients = 64;
// Limits how much one turn reads from a descriptor, so that a busy sender cannot starve the
// others; ppoll reports a client's remaining messages again on the next turn.
constexpr int kMessagesPerTurn = 16;

class Server {
  public:
    Server(SimulatorState& state, const ServerOptions& options, int listenFd, int signalFd)
        : state_(state),
          options_(options),
          listenFd_(listenFd),
          signalFd_(signalFd),
          keeper_(options.statePath),
          receiveBuffer_(simwire::kMaxMessage) {}

    void Run();

  private:
    // An answer held back by the latency: packet is the encoded form for the clients, answer the
    // bare bytes for the device, left empty when there is no device.
    struct PendingAnswer {
        Clock::time_point due;
        std::vector<std::uint8_t> packet;
        std::vector<std::uint8_t> answer;
    };

    int TimeoutFor(Clock::time_point now, timespec& timeout) const;
    void AcceptClients();
    void ReadFrom(ClientConnection& client);
    void ReadDevice(int fd);
    void Dispatch(ClientConnection& client, const WireMessage& message);
    void RunControl(ClientConnection& client, std::span<const std::uint8_t> text);
    void Publish(const SimOutput& output);
    void Broadcast(const std::vector<std::uint8_t>& packet);
    void ReleaseDueAnswers(Clock::time_point now);

    SimulatorState& state_;
    const ServerOptions& options_;
    int listenFd_;
    int signalFd_;
    StateKeeper keeper_;
    std::vector<ClientConnection> clients_;
    std::deque<PendingAnswer> pending_;
    std::vector<std::uint8_t> receiveBuffer_;
    Clock::time_point received_;  // when the message being handled was sent
    bool stopping_ = false;
};

void Server::Run() {
    std::vector<pollfd> fds;
    while (!stopping_) {
        fds.clear();
        // The order of these entries fixes the indices used below: 0 is the signals, 1 the
        // listener, then the clients from 2, then the device. With three clients the device
        // descriptors start at index 5.
        fds.push_back({signalFd_, POLLIN, 0});
        fds.push_back({listenFd_, POLLIN, 0});
        for (const ClientConnection& client : clients_) {
            short events = POLLIN;
            if (client.wantsToWrite()) {
                events = static_cast<short>(events | POLLOUT);
            }
            fds.push_back({client.fd(), events, 0});
        }
        const std::size_t polled = clients_.size();
        if (options_.device != nullptr) {
            for (int fd : options_.device->Descriptors()) {
                fds.push_back({fd, POLLIN, 0});
            }
        }
        timespec timeout{};
        bool timed = TimeoutFor(Clock::now(), timeout) == 0;
        if (::ppoll(fds.data(), fds.size(), timed ? &timeout : nullptr, nullptr) < 0) {
            if (errno == EINTR) {
                continue;
            }
            std::fprintf(stderr, "tessarin-kbdsim: poll failed: %s\n", std::strerror(errno));
            break;
        }
        // The rest of the turn still runs, so clients that this poll found readable are served
        // once more before the loop ends.
        if (fds[0].revents != 0) {
            stopping_ = true;
        }
        // Clients accepted during this turn sit after the polled ones and wait for the next.
        for (std::size_t i = 0; i < polled; ++i) {
            const short revents = fds[i + 2].revents;
            if ((revents & POLLOUT) != 0) {
                clients_[i].Flush();
            }
            if ((revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
                ReadFrom(clients_[i]);
            }
        }
        for (std::size_t i = polled + 2; i < fds.size(); ++i) {
            if ((fds[i].revents & POLLIN) != 0) {
                ReadDevice(fds[i].fd);
            }
        }
        // Accepting waits until the client loop is over, since adding to clients_ can move its
        // elements and would break the reference ReadFrom holds.
        if (fds[1].revents != 0) {
            AcceptClients();
        }
        Clock::time_point now = Clock::now();
        ReleaseDueAnswers(now);
        keeper_.Update(state_, now);
        // Closed clients are removed only here, so that positions in clients_ and fds stay matched
        // during the turn.
        std::erase_if(clients_, [](const ClientConnection& c) { return !c.open(); });
    }
    keeper_.Flush(state_);
}

// 0 with the time to wait, or -1 to wait without a limit.
int Server::TimeoutFor(Clock::time_point now, timespec& timeout) const {
    std::optional<Clock::time_point> next = keeper_.deadline();
    // Only the front matters, because ReleaseDueAnswers does not look past it either.
    if (!pending_.empty() && (!next || pending_.front().due < *next)) {
        next = pending_.front().due;
    }
    if (!next) {
        return -1;
    }
    auto wait = std::chrono::duration_cast<std::chrono::nanoseconds>(*next - now);
    // An overdue deadline becomes a zero wait: ppoll rejects a negative time, and Run would then
    // stop.
    if (wait.count() < 0) {
        wait = std::chrono::nanoseconds(0);
    }
    // A wait of 1,500,000,000 ns splits into 1 s and 500,000,000 ns.
    timeout.tv_sec = static_cast<time_t>(wait.count() / 1000000000);
    timeout.tv_nsec = static_cast<long>(wait.count() % 1000000000);
    return 0;
}

void Server::AcceptClients() {
    for (;;) {
        // Takes connections until accept4 fails. The listener is non-blocking, so an empty queue
        // ends the loop instead of stalling the server.
        int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR) {
                continue;
            }
            return;
        }
        ucred peer{};
        socklen_t size = sizeof peer;
        // The kernel supplies the peer's user id, and it must equal this process's own; even root
        // is turned away from another user's simulator.
        bool sameUser =
            ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::getuid();
        if (!sameUser || clients_.size() >= kMaxClients) {
            ::close(fd);
            continue;
        }
        // Makes recvmsg deliver the stamp that SentAt looks for; without it a latency would count
        // from the moment of reading.
        const int stamped = 1;
        ::setsockopt(fd, SOL_SOCKET, SO_TIMESTAMPNS, &stamped, sizeof stamped);
        clients_.emplace_back(fd);
        clients_.back().Send(PresenceMessage(DeviceCount(state_)));
    }
}

void Server::ReadFrom(ClientConnection& client) {
    for (int turn = 0; turn < kMessagesPerTurn && client.open(); ++turn) {
        iovec part{receiveBuffer_.data(), receiveBuffer_.size()};
        alignas(cmsghdr) char control[CMSG_SPACE(sizeof(timespec))];
        msghdr header{};
        header.msg_iov = &part;
        header.msg_iovlen = 1;
        header.msg_control = control;
        header.msg_controllen = sizeof control;
        ssize_t received = ::recvmsg(client.fd(), &header, MSG_DONTWAIT);
        if (received < 0) {
            if (errno == EINTR) {
                continue;
            }
            if (errno != EAGAIN && errno != EWOULDBLOCK) {
                client.Close();
            }
            return;
        }
        if (received == 0) {
            client.Close();
            return;
        }
        received_ = SentAt(header, Clock::now(), std::chrono::system_clock::now());
        std::span<const std::uint8_t> packet(receiveBuffer_.data(),
                                             static_cast<std::size_t>(received));
        std::optional<WireMessage> message = DecodeMessage(packet);
        // MSG_TRUNC marks a packet longer than the buffer, whose tail is lost. Such a packet, like
        // an undecodable one, is only counted, and the connection stays open.
        if ((header.msg_flags & MSG_TRUNC) != 0 || !message) {
            ++state_.badMessages;
            continue;
        }
        Dispatch(client, *message);
    }
}

void Server::ReadDevice(int fd) {
    for (int turn = 0; turn < kMessagesPerTurn; ++turn) {
        received_ = Clock::now();
        std::optional<SimOutput> output = options_.device->ReadEvent(fd, state_);
        if (!output) {
            return;
        }
        Publish(*output);
    }
}

void Server::Dispatch(ClientConnection& client, const WireMessage& message) {
    // A handled message returns from its case, while a break leads to the bad-message count below.
    // A ControlReply always ends there, since that kind goes from the server to a client.
    switch (message.kind) {
        case Kind::Report:
            if (message.collection == Collection::Control) {
                Publish(ReceiveControlReport(state_, message.payload));
                return;
            }
            if (message.collection == Collection::Bank) {
                ReceiveBankStatus(state_, message.payload);
                return;
            }
            break;
        case Kind::Presence:
            if (message.payload.empty()) {
                client.Send(PresenceMessage(DeviceCount(state_)));
                return;
            }
            break;
        case Kind::Control:
            RunControl(client, message.payload);
            return;
        case Kind::ControlReply:
            break;
    }
    ++state_.badMessages;
}

void Server::RunControl(ClientConnection& client, std::span<const std::uint8_t> text) {
    ParsedControl parsed = ParseControlCommand(
        std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
    ControlResult result;
    if (parsed.command) {
        result = ExecuteControl(state_, *parsed.command);
    } else {
        result.taken = false;
        result.output.assign(parsed.error.begin(), parsed.error.end());
    }
    std::vector<std::uint8_t> payload;
    payload.reserve(result.output.size() + 1);
    // The reply's first byte is 0 for a command taken and 1 for one refused, with the text after
    // it. A parse error is reported in the same form.
    payload.push_back(result.taken ? 0 : 1);
    payload.insert(payload.end(), result.output.begin(), result.output.end());
    // Sent before the events are published, so that the asking client is sent its result ahead of
    // anything the command caused.
    client.Send(EncodeMessage(Kind::ControlReply, Collection::None, payload));
    Publish(result.events);
}

void Server::Publish(const SimOutput& output) {
    if (output.answer) {
        std::vector<std::uint8_t> packet =
            EncodeMessage(Kind::Report, Collection::Control, *output.answer);
        if (options_.latency.count() == 0) {
            Broadcast(packet);
            if (options_.device != nullptr) {
                options_.device->SendAnswer(*output.answer);
            }
        } else {
            // Due from the report's sending, not from the end of its handling.
            pending_.push_back(
                {received_ + options_.latency, std::move(packet),
                 options_.device != nullptr ? *output.answer : std::vector<std::uint8_t>()});
        }
    }
    // The low byte goes first: 0x0192 is sent as 0x92, 0x01. Codes skip the latency queue, so they
    // can overtake an answer that is still waiting.
    for (std::uint16_t code : output.consumerCodes) {
        const std::uint8_t bytes[2] = {static_cast<std::uint8_t>(code),
                                       static_cast<std::uint8_t>(code >> 8)};
        Broadcast(EncodeMessage(Kind::Report, Collection::Consumer, bytes));
        if (options_.device != nullptr) {
            options_.device->SendConsumerCode(code);
        }
    }
    if (output.presenceChanged) {
        // This also discards an answer queued above by the same call; with zero latency that
        // answer has already been sent.
        if (!state_.plugged) {
            pending_.clear();  // a removed keyboard delivers nothing more
        }
        Broadcast(PresenceMessage(DeviceCount(state_)));
        if (options_.device != nullptr) {
            options_.device->SetPresent(state_.plugged);
        }
    }
}

void Server::Broadcast(const std::vector<std::uint8_t>& packet) {
    for (ClientConnection& client : clients_) {
        client.Send(packet);
    }
}

void Server::ReleaseDueAnswers(Clock::time_point now) {
    // Stops at the first answer that is not yet due, so answers leave in the order they were
    // queued even if a later one has an earlier due time.
    while (!pending_.empty() && pending_.front().due <= now) {
        Broadcast(pending_.front().packet);
        if (options_.device != nullptr) {
            options_.device->SendAnswer(pending_.front().answer);
        }
        pending_.pop_front();
    }
}

// The signals must be blocked for signalfd to collect them; otherwise their default action would
// end the process before the state is flushed and the socket file removed.
int SignalDescriptor() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    if (::sigprocmask(SIG_BLOCK, &signals, nullptr) != 0) {
        return -1;
    }
    return ::signalfd(-1, &signals, SFD_NONBLOCK | SFD_CLOEXEC);
}

// Removes the socket file only while it is still the one this process made.
void RemoveSocketFile(const std::string& path, const struct stat& made) {
    struct stat now {};
    // Inode numbers are unique only within one file system, so the device is compared too. A file
    // that another simulator has since put at this path stays.
    if (::lstat(path.c_str(), &now) == 0 && now.st_ino == made.st_ino &&
        now.st_dev == made.st_dev) {
        ::unlink(path.c_str());
    }
}

}  // namespace

int RunServer(SimulatorState& state, const ServerOptions& options) {
    ::signal(SIGPIPE, SIG_IGN);
    // A latency stands for one USB frame: the default 50 µs of timer slack would add to it.
    if (options.latency.count() > 0) {
        ::prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
    }
    // Done before the socket is opened, so that a signal arriving during setup stays pending and
    // stops the loop on its first turn.
    int signalFd = SignalDescriptor();
    if (signalFd < 0) {
        std::fprintf(stderr, "tessarin-kbdsim: cannot watch for signals: %s\n",
                     std::strerror(errno));
        return 1;
    }
    SocketResult listening = OpenListeningSocket(options.socketPath);
    if (listening.fd < 0) {
        std::fprintf(stderr, "tessarin-kbdsim: %s\n", listening.error.c_str());
        ::close(signalFd);
        return 1;
    }
    struct stat made {};
    ::lstat(options.socketPath.c_str(), &made);
    // The socket is already listening, so a client may connect as soon as it sees this line. The
    // flush gets it out at once even when stdout is a pipe.
    std::printf("listening on %s\n", options.socketPath.c_str());
    std::fflush(stdout);

    Server(state, options, listening.fd, signalFd).Run();

    RemoveSocketFile(options.socketPath, made);
    ::close(listening.fd);
    ::close(signalFd);
    return 0;
}

}  // namespace tessarin::kbdsim
