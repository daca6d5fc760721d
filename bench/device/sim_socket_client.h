#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace tessarin::bench {

// One message of the virtual keyboard's socket, header included.
using WirePacket = std::vector<std::uint8_t>;

// A client of the virtual keyboard's socket with nothing of the program's in between.
class SimSocketClient {
  public:
    explicit SimSocketClient(const std::filesystem::path& socket);
    ~SimSocketClient();
    SimSocketClient(const SimSocketClient&) = delete;
    SimSocketClient& operator=(const SimSocketClient&) = delete;

    bool connected() const { return fd_ >= 0; }

    bool Send(std::span<const std::uint8_t> packet);
    // Waits for the next control answer, passing over every other message; false when the
    // socket ends or fails.
    bool WaitForControlAnswer();

    // Sends the reports in order as the program sent them: each control report waits for its
    // answer, and the session's end waits `sessionEndPause` first, as the program does.
    bool Replay(const std::vector<WirePacket>& reports, std::chrono::microseconds sessionEndPause);
    // The same, with one hand-over an answer: a thread of its own reads the socket and passes
    // each control answer to the sending thread, which waits for it, as the device library's
    // callbacks reach a waiting transfer. Ends the connection.
    bool ReplayHandingOver(const std::vector<WirePacket>& reports,
                           std::chrono::microseconds sessionEndPause);

  private:
    int fd_ = -1;
    std::vector<std::uint8_t> answer_;
};

}  // namespace tessarin::bench
