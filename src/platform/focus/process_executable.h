#pragma once

#include <string>

namespace tessarin {

// The executable of a process as /proc/PID/exe resolves it ("/usr/bin/foo", or with the
// kernel's " (deleted)" after an upgrade); empty when it cannot be read (another user's process,
// a process that ended).
std::string ProcessExecutable(int pid);

}  // namespace tessarin
