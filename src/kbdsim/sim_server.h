#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "kbdsim/device_side.h"
#include "kbdsim/simulator_state.h"

namespace tessarin::kbdsim {

struct ServerOptions {
    std::string socketPath;
    std::optional<std::filesystem::path> statePath;
    std::chrono::microseconds latency{0};
    DeviceSide* device = nullptr;  // reports also go out and arrive through it
};

// Serves clients until SIGTERM or SIGINT, then removes the socket and keeps the memory in the
// state file. Prints one line "listening on PATH" when clients can connect. Returns the exit
// code: 0 after a signal, 1 when the socket cannot be set up.
int RunServer(SimulatorState& state, const ServerOptions& options);

}  // namespace tessarin::kbdsim
