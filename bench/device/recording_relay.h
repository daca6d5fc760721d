#pragma once

#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "device/sim_socket_client.h"

namespace tessarin::bench {

// Stands between one client and the virtual keyboard: passes every message both ways and keeps
// the reports the client sends, so that they can be sent again without the client.
class RecordingRelay {
  public:
    RecordingRelay(const std::filesystem::path& listenPath,
                   const std::filesystem::path& keyboardSocket);
    ~RecordingRelay();
    RecordingRelay(const RecordingRelay&) = delete;
    RecordingRelay& operator=(const RecordingRelay&) = delete;

    bool listening() const { return listenFd_ >= 0; }
    // The reports the client has sent so far, in order.
    std::vector<WirePacket> Reports() const;

  private:
    void Run(std::filesystem::path keyboardSocket);
    void Pass(int clientFd, int keyboardFd);

    int listenFd_ = -1;
    int stopFd_ = -1;
    mutable std::mutex lock_;
    std::vector<WirePacket> reports_;
    std::thread thread_;
};

}  // namespace tessarin::bench
