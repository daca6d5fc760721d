#pragma once

#include <thread>

#include "pellix/backend.h"
#include "pellix/hidraw/access_retry.h"
#include "pellix/hidraw/keyboard_nodes.h"
#include "pellix/hidraw/resume_watch.h"
#include "pellix/wake_signal.h"

struct udev;
struct udev_monitor;

namespace tessarin::pellix {

struct UdevLibrary;

// Real keyboards: their hidraw nodes found through udev, one reader thread per open node, and
// one monitor thread that follows plugging and unplugging, tries again nodes it had no access
// to, and tells of a resume from suspend.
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
    // Opens the nodes not held yet; true when a node was refused for lack of access.
    bool Rescan();
    void Monitor();
    void DrainMonitor();

    DeviceEvents& events_;
    KeyboardNodes nodes_;
    ResumeWatch resume_;
    AccessRetry accessRetry_;
    int retryMs_ = -1;
    const UdevLibrary* lib_ = nullptr;  // loaded by Start
    udev* udev_ = nullptr;
    udev_monitor* monitor_ = nullptr;
    WakeSignal stop_;
    WakeSignal rescan_;
    std::thread thread_;
};

}  // namespace tessarin::pellix
