#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "kbdsim/fault_plan.h"
#include "kbdsim/keyboard_memory.h"
#include "kbdsim/protocol_handler.h"

namespace tessarin::kbdsim {

// The whole virtual keyboard apart from its socket.
struct SimulatorState {
    KeyboardMemory memory;
    ProtocolState protocol;
    FaultPlan faults;
    bool plugged = true;
    bool memoryDirty = false;          // changed since the state file was last written
    std::optional<std::uint8_t> bank;  // byte 1 of the last bank status received
    std::uint64_t droppedWhileUnplugged = 0;
    std::uint64_t answersDropped = 0;  // by the drop fault
    std::uint64_t badMessages = 0;     // packets that are no message of the wire protocol
};

// What the server is to send after an event.
struct SimOutput {
    std::optional<std::vector<std::uint8_t>> answer;  // to every client, on the control collection
    std::vector<std::uint16_t> consumerCodes;         // to every client, in order
    bool presenceChanged = false;                     // tell every client the new count
};

inline std::uint32_t DeviceCount(const SimulatorState& state) {
    return state.plugged ? 1 : 0;
}

}  // namespace tessarin::kbdsim
