#pragma once

#include <thread>

#include "pellix/backend.h"
#include "pellix/hidraw/keyboard_nodes.h"
#include "pellix/wake_signal.h"

struct udev;
struct udev_monitor;

namespace tessarin::pellix {

// Real keyboards: their hidraw nodes found through udev, one reader thread per open node, and
// one monitor thread that follows plugging and unplugging.
class HidrawBackend final : public Backend {
  public:
    explicit HidrawBackend(DeviceEvents& events);
    ~HidrawBackend() override;
    HidrawBackend(const HidrawBackend&) = delete;
    HidrawBackend& operator=(const HidrawBackend&) = delete;

    bool Start() override;
    int Write(Collection collection, std::span<const std::uint8_t> data) override;
    void Stop() override;

  private:
    void Rescan();
    void Monitor();
    void DrainMonitor();

    KeyboardNodes nodes_;
    udev* udev_ = nullptr;
    udev_monitor* monitor_ = nullptr;
    WakeSignal stop_;
    WakeSignal rescan_;
    std::thread thread_;
};

}  // namespace tessarin::pellix
