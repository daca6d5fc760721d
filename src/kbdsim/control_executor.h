#pragma once

#include <cstdint>
#include <vector>

#include "kbdsim/control_command.h"
#include "kbdsim/simulator_state.h"

namespace tessarin::kbdsim {

struct ControlResult {
    bool taken = true;
    std::vector<std::uint8_t> output;  // raw bytes for dumps, text otherwise
    SimOutput events;                  // what the other clients see
};

// Carries out one `ctl` command. Keys cannot be pressed on an unplugged keyboard.
ControlResult ExecuteControl(SimulatorState& state, const ControlCommand& command);

}  // namespace tessarin::kbdsim
