/*
 * Feeds plug changes, command reports and bank statuses into the shared SimulatorState and does no
 * input or output itself, so the caller must send on the SimOutput it gets back.
 */
#include "kbdsim/report_intake.h"

namespace tessarin::kbdsim {

SimOutput SetPlugged(SimulatorState& state, bool plugged) {
    SimOutput output;
    if (state.plugged != plugged) {
        state.plugged = plugged;
        state.protocol.inSession = false;
        output.presenceChanged = true;
    }
    return output;
}

SimOutput ReceiveControlReport(SimulatorState& state, std::span<const std::uint8_t> report) {
    if (!state.plugged) {
        ++state.droppedWhileUnplugged;
        return {};
    }
    // The drop is decided first: a dropped answer leaves TakeForcedStatus unasked, yet the command
    // still runs and can change the memory.
    bool drop = TakeDrop(state.faults);
    const std::uint8_t command = report.size() > kCommandOffset ? report[kCommandOffset] : 0;
    std::uint8_t forcedStatus = drop ? 0 : TakeForcedStatus(state.faults, command);
    HandledReport handled = HandleReport(state.memory, state.protocol, report, forcedStatus);
    state.memoryDirty = state.memoryDirty || handled.memoryChanged;

    SimOutput output;
    if (drop) {
        ++state.answersDropped;
    } else {
        output.answer = ShapeAnswer(state.faults, handled.answer);
    }
    // Counted after the report is handled, so the one that sets off the unplug still takes effect
    // and its answer is returned.
    if (CountTowardUnplug(state.faults)) {
        output.presenceChanged = SetPlugged(state, false).presenceChanged;
    }
    return output;
}

void ReceiveBankStatus(SimulatorState& state, std::span<const std::uint8_t> status) {
    if (!state.plugged) {
        ++state.droppedWhileUnplugged;
        return;
    }
    if (status.size() != 2) {
        ++state.badMessages;
        return;
    }
    state.bank = status[1];
}

}  // namespace tessarin::kbdsim
