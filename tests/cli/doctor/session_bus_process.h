#pragma once

#include <optional>
#include <string>

#include "platform/health/session_bus.h"
#include "support/child_process.h"
#include "support/temp_folder.h"

namespace tessarin::testing {

// A real message bus (dbus-daemon) of its own for as long as the object lives, listening in a
// temporary folder. OwnName has a connection of the test take a name on it.
class SessionBusProcess {
  public:
    SessionBusProcess();

    bool ready() const { return !address_.empty(); }
    const std::string& address() const { return address_; }

    // True when the test's connection now owns `name`.
    bool OwnName(const std::string& name);

  private:
    TempFolder folder_;
    std::optional<ChildProcess> daemon_;
    std::string address_;
    SessionBus owner_;
};

}  // namespace tessarin::testing
