#pragma once

#include "kbdsim/command_line.h"

namespace tessarin::kbdsim {

// Sends one command to the running simulator and prints its output: raw bytes on standard
// output when taken (exit code 0), the reason on standard error when refused (1). No
// simulator, or no reply within five seconds: a message and exit code 2.
int RunCtl(const CtlArguments& arguments);

}  // namespace tessarin::kbdsim
