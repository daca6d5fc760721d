#pragma once

#include <optional>
#include <string>

#include "support/child_process.h"

namespace tessarin::testing {

// A virtual X display (Xvfb) of its own for as long as the object lives; StartTray puts a
// system tray (trayer) on it.
class XServerProcess {
  public:
    XServerProcess();

    bool ready() const { return !display_.empty(); }
    const std::string& display() const { return display_; }  // ":N"

    // Starts the tray and waits until it owns the display's tray selection.
    bool StartTray();

  private:
    std::optional<ChildProcess> server_;
    std::optional<ChildProcess> tray_;
    std::string display_;
};

}  // namespace tessarin::testing
