#pragma once

#include <string>

#include "kbdsim/simulator_state.h"

namespace tessarin::kbdsim {

// One JSON object with the counters, e.g. {"reports":3,"commands":{"1":1,"3":2},...}.
// `commands` lists only the command numbers seen; `bank` is null until a bank status came.
std::string FormatStatsJson(const SimulatorState& state);

}  // namespace tessarin::kbdsim
