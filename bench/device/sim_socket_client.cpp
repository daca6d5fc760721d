/*
 * Replays recorded reports to the keyboard's socket, holding back after each control report until
 * a control answer arrives. Replay sends and receives on one thread; ReplayHandingOver leaves
 * receiving to a second thread and learns of answers through a counter. Both stop at the first
 * failure.
 */
#include "device/sim_socket_client.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "device/commands/command_codes.h"
#include "device/seqpacket_socket.h"
#include "device/transport/device_report.h"
#include "pellix/sim/sim_wire.h"

namespace tessarin::bench {
namespace {

bool IsControlReport(std::span<const std::uint8_t> packet) {
    return packet.size() > sizeof(simwire::Header) &&
           packet[0] == static_cast<std::uint8_t>(simwire::Kind::Report) &&
           packet[1] == static_cast<std::uint8_t>(simwire::Collection::Control);
}

bool EndsSession(std::span<const std::uint8_t> packet) {
    // Index of the command byte within the whole packet. The size is tested before the byte is
    // read, so a shorter control report is simply not an end of session.
    const std::size_t command = sizeof(simwire::Header) + kReportCommandOffset;
    return IsControlReport(packet) && packet.size() > command &&
           packet[command] == CommandByte(DeviceCommand::EndSession);
}

}  // namespace

SimSocketClient::SimSocketClient(const std::filesystem::path& socket)
    : fd_(ConnectSeqpacket(socket)), answer_(simwire::kMaxMessage) {}

SimSocketClient::~SimSocketClient() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

bool SimSocketClient::Send(std::span<const std::uint8_t> packet) {
    ssize_t sent;
    do {
        sent = ::send(fd_, packet.data(), packet.size(), MSG_NOSIGNAL);
    } while (sent < 0 && errno == EINTR);
    return sent == static_cast<ssize_t>(packet.size());
}

// Receives into the shared answer_ buffer, so only one thread may call it at a time.
bool SimSocketClient::WaitForControlAnswer() {
    for (;;) {
        const ssize_t got = ::recv(fd_, answer_.data(), answer_.size(), 0);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return false;
        }
        if (IsControlReport(std::span(answer_.data(), static_cast<std::size_t>(got)))) {
            return true;
        }
    }
}

bool SimSocketClient::Replay(const std::vector<WirePacket>& reports,
                             std::chrono::microseconds sessionEndPause) {
    for (const WirePacket& report : reports) {
        if (EndsSession(report)) {
            std::this_thread::sleep_for(sessionEndPause);
        }
        if (!Send(report) || (IsControlReport(report) && !WaitForControlAnswer())) {
            return false;
        }
    }
    return true;
}

bool SimSocketClient::ReplayHandingOver(const std::vector<WirePacket>& reports,
                                        std::chrono::microseconds sessionEndPause) {
    std::mutex lock;
    std::condition_variable answered;
    std::uint64_t answers = 0;
    bool ended = false;
    std::thread reader([&] {
        for (;;) {
            const bool got = WaitForControlAnswer();
            {
                std::lock_guard hold(lock);
                answers += got ? 1 : 0;
                ended = !got;
            }
            answered.notify_one();
            if (!got) {
                return;
            }
        }
    });
    bool replayed = true;
    for (const WirePacket& report : reports) {
        if (EndsSession(report)) {
            std::this_thread::sleep_for(sessionEndPause);
        }
        std::unique_lock hold(lock);
        // Taken before sending, because the answer may be counted before the wait begins: with 4
        // answers so far this is 5, and a quick fifth satisfies the wait at once. Taken after
        // sending, it could be 6 and never be reached.
        const std::uint64_t expected = answers + 1;
        hold.unlock();
        if (!Send(report)) {
            replayed = false;
            break;
        }
        if (IsControlReport(report)) {
            hold.lock();
            answered.wait(hold, [&] { return answers >= expected || ended; });
            // The count decides, not ended: an answer that came just before the connection closed
            // still counts.
            if (answers < expected) {
                replayed = false;
                break;
            }
        }
    }
    ::shutdown(fd_, SHUT_RDWR);
    // The shutdown makes the reader's blocked recv return, which ends its loop; without it the
    // join could wait forever.
    reader.join();
    return replayed;
}

}  // namespace tessarin::bench
