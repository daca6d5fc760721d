#pragma once

#include <cstdint>

#include "device/events/main_window_port.h"
#include "device/events/serial_worker.h"

namespace tessarin {

// The busy indicator's own thread, so that it keeps moving while the window's thread is
// blocked in a download. It takes thread messages in order: kProgressHide waits 100 ms, stops
// timer 1050 and hides the picture; any other message shows the picture and starts timer
// 1050 with a period of 50 ms.
//
// Its queue exists from construction, so nothing posted is lost. It lives until Stop (or its
// destruction); one worker serves every Apply of the window.
class ApplyProgressWorker {
  public:
    explicit ApplyProgressWorker(MainWindowPort& window) : window_(window) {}
    ~ApplyProgressWorker() { Stop(); }
    ApplyProgressWorker(const ApplyProgressWorker&) = delete;
    ApplyProgressWorker& operator=(const ApplyProgressWorker&) = delete;

    void Post(std::uint32_t message);
    // Returns once every message posted before has been handled.
    void WaitUntilIdle() { worker_.WaitUntilIdle(); }
    // Ends the thread: a hide in its pause goes on at once, queued messages are dropped.
    void Stop() { worker_.Stop(); }

  private:
    void Handle(std::uint32_t message, std::stop_token stop);

    MainWindowPort& window_;
    SerialWorker worker_;
};

}  // namespace tessarin
