/*
 * Turns one parsed control command into a change of the simulator state, a reply for the client
 * and events for the others. Key presses and consumer codes need a plugged keyboard, while dumps,
 * fault settings and statistics work either way. Handlers that fail return their reason as text
 * with `taken` false; plugging and unplugging hand on the events that SetPlugged returns. Dumps
 * copy the bytes out of the memory, so a result stays valid when the memory changes later.
 */
#include "kbdsim/control_executor.h"

#include <string_view>

#include "kbdsim/keyboard_keys.h"
#include "kbdsim/report_intake.h"
#include "kbdsim/stats_json.h"

namespace tessarin::kbdsim {
namespace {

ControlResult Text(std::string_view text, bool taken = true) {
    return {taken, std::vector<std::uint8_t>(text.begin(), text.end()), {}};
}

ControlResult Bytes(std::span<const std::uint8_t> bytes) {
    return {true, std::vector<std::uint8_t>(bytes.begin(), bytes.end()), {}};
}

// Emits a consumer code and leaves the memory alone, which is all the bank and indicator commands
// need.
ControlResult SendCode(SimulatorState& state, std::uint16_t code) {
    if (!state.plugged) {
        return Text("the keyboard is unplugged", false);
    }
    ControlResult result;
    result.events.consumerCodes.push_back(code);
    return result;
}

using KeyPress = void (*)(KeyboardMemory&);

// The memory changes before the code is queued, so a client that reads back on seeing the code
// finds the new value. The plugged check comes first because a refused press must leave the memory
// as it was.
ControlResult PressKey(SimulatorState& state, KeyPress press, std::uint16_t code) {
    if (!state.plugged) {
        return Text("the keyboard is unplugged", false);
    }
    press(state.memory);
    // Set on each press, even when the key had nothing to change, as the lighting key does with no
    // offered modes.
    state.memoryDirty = true;
    return SendCode(state, code);
}

// Replaces what is pending instead of adding to it: 3 followed by 2 leaves 2, and 0 cancels the
// fault.
ControlResult SetFault(std::uint32_t& count, std::uint32_t value) {
    count = value;
    return {};
}

// Zero means now: the countdown runs only when a report is handled, so waiting for it would leave
// the keyboard plugged until the next one.
ControlResult UnplugAfter(SimulatorState& state, std::uint32_t reports) {
    if (reports == 0) {
        state.faults.unplugAfter.reset();
        return {true, {}, SetPlugged(state, false)};
    }
    state.faults.unplugAfter = reports;
    return {};
}

// The modulo keeps the index within the three tables, so 4 gives table 1. The result is the
// table's 378 bytes without the gap that follows it in the address space.
std::vector<std::uint8_t> KeyTableBytes(const KeyboardMemory& memory, std::uint32_t table) {
    const auto& bytes = memory.keyTables[table % kProfileCount];
    return {bytes.begin(), bytes.end()};
}

}  // namespace

ControlResult ExecuteControl(SimulatorState& state, const ControlCommand& command) {
    FaultPlan& faults = state.faults;
    KeyboardMemory& memory = state.memory;
    switch (command.verb) {
        case ControlVerb::Plug:
            return {true, {}, SetPlugged(state, true)};
        case ControlVerb::Unplug:
            return {true, {}, SetPlugged(state, false)};
        case ControlVerb::PressProfile:
            return PressKey(state, PressProfileKey, kCodeProfileChanged);
        case ControlVerb::PressLighting:
            return PressKey(state, PressLightingKey, kCodeLightingChanged);
        case ControlVerb::PressBank:
            return SendCode(state, kCodeBankKey);
        case ControlVerb::IndicatorOn:
            return SendCode(state, kCodeIndicatorOn);
        case ControlVerb::IndicatorOff:
            return SendCode(state, kCodeIndicatorOff);
        case ControlVerb::Code:
            // Consumer codes are 16 bits wide, so higher bits of the value are dropped.
            return SendCode(state, static_cast<std::uint16_t>(command.value));
        case ControlVerb::FaultDrop:
            return SetFault(faults.drop, command.value);
        case ControlVerb::FaultEcho:
            return SetFault(faults.echo, command.value);
        case ControlVerb::FaultStatusFE:
            return SetFault(faults.statusFE, command.value);
        case ControlVerb::FaultStatusFF:
            return SetFault(faults.statusFF, command.value);
        case ControlVerb::FaultLong:
            return SetFault(faults.longAnswer, command.value);
        case ControlVerb::FaultUnplugAfter:
            return UnplugAfter(state, command.value);
        case ControlVerb::FaultRefuseCommand:
            faults.refusedCommand = static_cast<std::uint8_t>(command.value);
            return {};
        case ControlVerb::FaultClear:
            // Also forgets a pending unplug countdown and the refused command, but does not plug
            // the keyboard back in.
            faults = {};
            return {};
        case ControlVerb::DumpStatus:
            return Bytes(memory.status);
        case ControlVerb::DumpSettings:
            return Bytes(memory.settings);
        case ControlVerb::DumpColours:
            return Bytes(memory.colours);
        case ControlVerb::DumpMacros:
            return Bytes(memory.macroArea);
        case ControlVerb::DumpDefaults:
            return Bytes(memory.defaultKeyTable);
        case ControlVerb::DumpKeyTable:
            return {true, KeyTableBytes(memory, command.value), {}};
        case ControlVerb::Stats:
            return Text(FormatStatsJson(state) + "\n");
    }
    // The switch has no default and each enumerator returns, so this is reached only by a value
    // outside the enumeration.
    return Text("unknown command", false);
}

}  // namespace tessarin::kbdsim
