/*
 * Builds command reports and exchanges them with the simulator as framed messages over a Unix
 * socket. Each message starts with four bytes, the kind, the collection and a 16-bit length,
 * followed by the payload. Send adds this header and Receive checks and strips it. Failures show
 * up as false or an empty optional rather than as exceptions, and a client that could not connect
 * simply keeps fd_ at -1.
 */
#include "kbdsim/sim_client.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

namespace tessarin::testing {
namespace {

constexpr int kSafeguardMs = 5000;

}  // namespace

Report MakeRequest(std::uint8_t command, std::uint8_t length, std::uint16_t address,
                   std::span<const std::uint8_t> payload) {
    Report report{};
    report[0] = 4;
    report[3] = command;
    report[4] = length;
    // Low byte first: 1360 is 0x0550 and is stored as 0x50, 0x05.
    report[5] = static_cast<std::uint8_t>(address & 0xFF);
    report[6] = static_cast<std::uint8_t>(address >> 8);
    // Payload beyond the 56 bytes that fit is dropped. The length field is written as given and
    // not compared with the payload, which lets tests build reports with a wrong length.
    for (std::size_t i = 0; i < payload.size() && 8 + i < report.size(); ++i) {
        report[8 + i] = payload[i];
    }
    unsigned sum = 0;
    // Starts behind the checksum's own bytes. Command 3 with length 48 at address 0 sums to 51,
    // stored as 0x33, 0x00.
    for (std::size_t i = 3; i < report.size(); ++i) {
        sum += report[i];
    }
    report[1] = static_cast<std::uint8_t>(sum & 0xFF);
    report[2] = static_cast<std::uint8_t>((sum >> 8) & 0xFF);
    return report;
}

SimClient::SimClient(const std::filesystem::path& socket) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::string path = socket.string();
    // The path needs room for its terminating zero too; a longer one leaves the client
    // unconnected.
    if (path.size() >= sizeof(address.sun_path)) {
        return;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    // SOCK_SEQPACKET keeps message boundaries, so one recv returns one whole message and no
    // reassembly is needed.
    fd_ = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    if (fd_ < 0) {
        return;
    }
    if (::connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        Close();
        return;
    }
    // Taking this message now keeps the first Exchange from returning it as its answer. If none
    // comes, the count stays empty but the client still counts as connected.
    initialPresence_ = PresenceCount(Receive());
}

SimClient::~SimClient() {
    Close();
}

void SimClient::Close() {
    if (fd_ >= 0) {
        ::close(fd_);
        // Makes a second Close, such as the destructor's, do nothing.
        fd_ = -1;
    }
}

bool SimClient::SendRaw(std::span<const std::uint8_t> packet) {
    // MSG_NOSIGNAL turns a closed peer into a failed send instead of a SIGPIPE that would end the
    // test program.
    return fd_ >= 0 && ::send(fd_, packet.data(), packet.size(), MSG_NOSIGNAL) ==
                           static_cast<ssize_t>(packet.size());
}

bool SimClient::Send(simwire::Kind kind, simwire::Collection collection,
                     std::span<const std::uint8_t> payload) {
    std::vector<std::uint8_t> packet{static_cast<std::uint8_t>(kind),
                                     static_cast<std::uint8_t>(collection),
                                     static_cast<std::uint8_t>(payload.size() & 0xFF),
                                     static_cast<std::uint8_t>(payload.size() >> 8)};
    packet.insert(packet.end(), payload.begin(), payload.end());
    return SendRaw(packet);
}

bool SimClient::SendReport(const Report& report) {
    return Send(simwire::Kind::Report, simwire::Collection::Control, report);
}

bool SimClient::AskPresence() {
    // Only sends the question; the caller has to fetch the answer with Receive.
    return Send(simwire::Kind::Presence, simwire::Collection::None, {});
}

std::optional<SimMessage> SimClient::Receive() {
    if (fd_ < 0) {
        return std::nullopt;
    }
    pollfd watched{fd_, POLLIN, 0};
    if (::poll(&watched, 1, kSafeguardMs) <= 0) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> buffer(simwire::kMaxMessage);
    ssize_t received = ::recv(fd_, buffer.data(), buffer.size(), 0);
    // Covers an error, a peer that has closed (0 bytes) and a packet too short for the header.
    if (received < 4) {
        return std::nullopt;
    }
    SimMessage message;
    message.kind = static_cast<simwire::Kind>(buffer[0]);
    message.collection = static_cast<simwire::Collection>(buffer[1]);
    std::size_t length = static_cast<std::size_t>(buffer[2] | (buffer[3] << 8));
    // The stated length must match what arrived: a 64-byte report comes as 68 bytes with length
    // 64.
    if (length != static_cast<std::size_t>(received) - 4) {
        return std::nullopt;
    }
    message.payload.assign(buffer.begin() + 4, buffer.begin() + received);
    return message;
}

std::optional<SimMessage> SimClient::Exchange(const Report& report) {
    if (!SendReport(report)) {
        return std::nullopt;
    }
    return Receive();
}

std::optional<std::uint32_t> PresenceCount(const std::optional<SimMessage>& message) {
    if (!message || message->kind != simwire::Kind::Presence || message->payload.size() != 4) {
        return std::nullopt;
    }
    const std::vector<std::uint8_t>& p = message->payload;
    // The count is sent low byte first: 2, 1, 0, 0 means 258.
    return static_cast<std::uint32_t>(p[0] | (p[1] << 8) | (p[2] << 16) | (p[3] << 24));
}

}  // namespace tessarin::testing
