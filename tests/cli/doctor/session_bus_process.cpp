/*
 * Starts dbus-daemon as a child, takes the line it prints as its address, and connects to it on
 * the first OwnName call.
 */
#include "session_bus_process.h"

namespace tessarin::testing {

SessionBusProcess::SessionBusProcess() {
    daemon_.emplace("/usr/bin/dbus-daemon",
                    std::vector<std::string>{"--session", "--nofork", "--print-address",
                                             "--address=unix:path=" + (folder_ / "bus").string()});
    if (daemon_->started()) {
        address_ = daemon_->ReadLine();
    }
}

bool SessionBusProcess::OwnName(const std::string& name) {
    std::string error;
    if (!owner_.IsConnected() && !owner_.Connect(address_, error)) {
        return false;
    }
    // 1 means primary owner; any other reply, such as being queued, gives false.
    return owner_.RequestName(name, error) == 1u;
}

}  // namespace tessarin::testing
