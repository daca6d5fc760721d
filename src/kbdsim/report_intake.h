#pragma once

#include <cstdint>
#include <span>

#include "kbdsim/simulator_state.h"

namespace tessarin::kbdsim {

// Plugs the keyboard in or out; a session does not outlive a removal.
SimOutput SetPlugged(SimulatorState& state, bool plugged);

// A command report from a client on the control collection. While unplugged nothing
// answers; the report is only counted as dropped.
SimOutput ReceiveControlReport(SimulatorState& state, std::span<const std::uint8_t> report);

// The bank status (two bytes) on the bank collection.
void ReceiveBankStatus(SimulatorState& state, std::span<const std::uint8_t> status);

}  // namespace tessarin::kbdsim
