#pragma once

#include <stop_token>

#include "device/events/main_window_port.h"

namespace tessarin {

// One presence worker: brings the program up to date with `count` keyboards now present.
// Nothing happens when the count is the one already known. At an arrival the window runs its
// firmware check, the keyboard's default key table and status are read and the window reloads
// the active profile; at a removal the window closes its editors and hides. Then, once the
// window is ready, the tray icon follows the count, the count is stored, and the window opens
// itself at the first arrival unless that is not wanted.
//
// Presence workers must run one at a time, in the order of the changes (see DeviceEvents).
// A stop request ends the worker at its wait for the ready window or before its next step.
void RunPresenceWorker(int count, MainWindowPort& window, std::stop_token stop);

}  // namespace tessarin
