/*
 * Runs one control exchange as a client: connects, sends the command text as a single packet,
 * waits for the reply and turns it into output and an exit code. The connection also carries
 * traffic meant for every client, so the wait discards messages until a control reply turns up.
 * The first byte of that reply is the verdict and the rest is printed unchanged.
 */
#include "kbdsim/ctl_client.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <vector>

#include "kbdsim/sim_socket.h"
#include "kbdsim/wire_message.h"

namespace tessarin::kbdsim {
namespace {

constexpr int kReplyTimeoutMs = 5000;

int Fail(const std::string& message) {
    std::fprintf(stderr, "tessarin-kbdsim: %s\n", message.c_str());
    return 2;
}

// Waits for the ControlReply, passing over the reports and presence that every client sees.
std::optional<std::vector<std::uint8_t>> AwaitReply(int fd) {
    using Clock = std::chrono::steady_clock;
    // One deadline covers the whole wait. A fresh timeout for each message would let steady report
    // traffic postpone the failure again and again.
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(kReplyTimeoutMs);
    std::vector<std::uint8_t> buffer(simwire::kMaxMessage);
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
        pollfd watched{fd, POLLIN, 0};
        // Once the deadline has passed the difference is negative, and poll would take a negative
        // timeout as waiting forever.
        int ready = ::poll(&watched, 1, static_cast<int>(std::max<long>(left.count(), 0)));
        // A signal is not a failure; the next round works out the remaining time anew.
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0) {
            return std::nullopt;
        }
        ssize_t received = ::recv(fd, buffer.data(), buffer.size(), 0);
        if (received <= 0) {
            return std::nullopt;
        }
        // One recv is decoded as one whole message, which relies on the socket keeping message
        // boundaries.
        std::optional<WireMessage> message =
            DecodeMessage(std::span(buffer).first(static_cast<std::size_t>(received)));
        // An empty reply is passed over because the caller reads the first byte without checking.
        if (message && message->kind == simwire::Kind::ControlReply && !message->payload.empty()) {
            return std::vector<std::uint8_t>(message->payload.begin(), message->payload.end());
        }
    }
}

}  // namespace

int RunCtl(const CtlArguments& arguments) {
    SocketResult connection = ConnectToSimulator(arguments.socketPath);
    if (connection.fd < 0) {
        return Fail(connection.error);
    }
    const std::string& text = arguments.command;
    std::vector<std::uint8_t> packet =
        EncodeMessage(simwire::Kind::Control, simwire::Collection::None,
                      std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    // MSG_NOSIGNAL turns a closed peer into an error return, where SIGPIPE would end the process
    // before the message is printed.
    if (::send(connection.fd, packet.data(), packet.size(), MSG_NOSIGNAL) < 0) {
        ::close(connection.fd);
        return Fail("cannot send to the simulator at " + arguments.socketPath);
    }
    std::optional<std::vector<std::uint8_t>> reply = AwaitReply(connection.fd);
    ::close(connection.fd);
    if (!reply) {
        return Fail("no reply from the simulator at " + arguments.socketPath);
    }
    const bool taken = (*reply)[0] == 0;
    std::FILE* out = taken ? stdout : stderr;
    std::fwrite(reply->data() + 1, 1, reply->size() - 1, out);
    if (!taken) {
        // Refusal texts carry no newline of their own. Output of a taken command gets none added,
        // so dumps stay byte for byte.
        std::fputc('\n', out);
    }
    std::fflush(out);
    return taken ? 0 : 1;
}

}  // namespace tessarin::kbdsim
