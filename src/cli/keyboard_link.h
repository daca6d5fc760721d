#pragma once

#include <chrono>

#include "cli/command.h"
#include "device/commands/device_status.h"

namespace tessarin::cli {

// How long a device command waits for a keyboard to be reported.
inline constexpr std::chrono::milliseconds kKeyboardWait{2000};

// The tool's way to the keyboard for one device command. Open binds the device library (from
// the tool's own folder, with TESSARIN_DEVICE set from --device first), registers the standing
// 'CTRL' read, waits for a keyboard and does what the presence worker does at an arrival: reads
// the keyboard's default key table and its status, so that the macro capacity and the active
// profile are known. The destruction ends the library, so no thread of it is left running.
class KeyboardLink {
  public:
    KeyboardLink() = default;
    ~KeyboardLink();
    KeyboardLink(const KeyboardLink&) = delete;
    KeyboardLink& operator=(const KeyboardLink&) = delete;

    // kExitOk, or kExitFailure once the reason is printed.
    int Open(const GlobalOptions& options);

    // The status read at the arrival.
    const DeviceStatus& status() const { return status_; }

  private:
    bool started_ = false;
    DeviceStatus status_{};
};

}  // namespace tessarin::cli
