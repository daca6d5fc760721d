#pragma once

#include <span>
#include <string>
#include <string_view>

#include "kbdsim/hardware_options.h"
#include "kbdsim/sim_server.h"

namespace tessarin::kbdsim {

enum class ProgramMode { Serve, Ctl, Help, Invalid };

struct ServeArguments {
    ServerOptions server;
    HardwareOptions hardware;
    bool unplugged = false;
    bool uhid = false;  // presented to the kernel through uhid as well
    std::string uhidPath = "/dev/uhid";
    std::string layout;  // a uhid layout name; empty for the default
};

struct CtlArguments {
    std::string socketPath;
    std::string command;  // the command words joined by single blanks
};

struct CommandLine {
    ProgramMode mode = ProgramMode::Invalid;
    ServeArguments serve;
    CtlArguments ctl;
    std::string error;  // when Invalid
};

// The arguments after the program name. The socket defaults to the simulator's usual path.
CommandLine ParseCommandLine(std::span<const std::string_view> arguments);

std::string UsageText();

}  // namespace tessarin::kbdsim
