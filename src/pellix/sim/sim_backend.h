#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

#include "pellix/backend.h"
#include "pellix/wake_signal.h"

namespace tessarin::pellix {

// The virtual keyboard (tessarin-kbdsim) over its SOCK_SEQPACKET socket. One connection thread
// connects (again every kRetryMs while the simulator is away), reads every message and hands
// input reports over without running callbacks; a lost connection is an unplug, a new one a
// plug. Writes go out from the caller's thread.
class SimBackend final : public Backend {
  public:
    static constexpr int kRetryMs = 250;
    // How long Start waits for the simulator's first count.
    static constexpr int kFirstAnswerMs = 500;
    // A count above this is taken for a broken message.
    static constexpr std::uint32_t kMaxKeyboards = 255;

    SimBackend(DeviceEvents& events, std::string socketPath);
    ~SimBackend() override;
    SimBackend(const SimBackend&) = delete;
    SimBackend& operator=(const SimBackend&) = delete;

    bool Start() override;
    int Write(Collection collection, std::span<const std::uint8_t> data) override;
    void Stop() override;

  private:
    void Run();
    int Connect() const;
    // Reads until the connection ends (false) or Stop (true).
    bool Serve(int fd);
    void Handle(std::span<const std::uint8_t> message);
    void SetCount(std::uint32_t count);
    void MarkSettled();
    bool Send(int fd, std::uint8_t kind, std::uint8_t collection,
              std::span<const std::uint8_t> payload);

    DeviceEvents& events_;
    std::string socketPath_;
    WakeSignal stop_;
    std::thread thread_;

    std::mutex sendLock_;
    int fd_ = -1;              // the connection, under sendLock_
    std::uint32_t count_ = 0;  // keyboards the simulator reports, under sendLock_

    std::mutex settleLock_;
    std::condition_variable settleWake_;
    bool settled_ = false;
};

}  // namespace tessarin::pellix
