#pragma once

#include <sys/socket.h>

#include <chrono>

namespace tessarin::kbdsim {

// When the client sent the message, from the kernel's stamp (SO_TIMESTAMPNS) turned into a time
// of the steady clock: `steadyNow` less the stamp's age on the wall clock `wallNow`. A latency
// counts from there, as a device's answer counts from the report leaving the host, whatever
// delays this process's own wakeup. `steadyNow` when the message carries no stamp or the wall
// clock has moved (a stamp in the future or more than a second old).
std::chrono::steady_clock::time_point SentAt(const msghdr& header,
                                             std::chrono::steady_clock::time_point steadyNow,
                                             std::chrono::system_clock::time_point wallNow);

}  // namespace tessarin::kbdsim
