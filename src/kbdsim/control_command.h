#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tessarin::kbdsim {

enum class ControlVerb {
    Plug,
    Unplug,
    PressProfile,
    PressLighting,
    PressBank,
    IndicatorOn,
    IndicatorOff,
    Code,
    FaultDrop,
    FaultEcho,
    FaultStatusFE,
    FaultStatusFF,
    FaultLong,
    FaultUnplugAfter,
    FaultRefuseCommand,
    FaultClear,
    DumpStatus,
    DumpSettings,
    DumpColours,
    DumpMacros,
    DumpDefaults,
    DumpKeyTable,
    Stats,
};

struct ControlCommand {
    ControlVerb verb = ControlVerb::Stats;
    std::uint32_t value = 0;  // the count, code or key table the command names
};

struct ParsedControl {
    std::optional<ControlCommand> command;
    std::string error;  // when there is no command
};

// Reads one `ctl` command line, words separated by blanks, e.g. "fault drop 3".
ParsedControl ParseControlCommand(std::string_view text);

// One line per command, for the usage text.
std::string ControlCommandSummary();

}  // namespace tessarin::kbdsim
