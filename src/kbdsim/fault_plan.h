#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "kbdsim/protocol_handler.h"

namespace tessarin::kbdsim {

inline constexpr std::size_t kLongAnswerSize = 80;

// Misbehaviour asked for with `ctl fault ...`; each count is spent one answer at a time.
struct FaultPlan {
    std::uint32_t drop = 0;        // the report is carried out, its answer lost
    std::uint32_t echo = 0;        // the answer carries another command number
    std::uint32_t statusFE = 0;    // refused with 0xFE, not carried out
    std::uint32_t statusFF = 0;    // refused with 0xFF, not carried out
    std::uint32_t longAnswer = 0;  // the answer is 80 bytes long
    std::optional<std::uint32_t> unplugAfter;
    std::optional<std::uint8_t> refusedCommand;  // every report of it refused with 0xFF
};

// Takes the drop fault for the next report when one is pending.
bool TakeDrop(FaultPlan& plan);

// The status a report of `command` is refused with, or 0: 0xFF while the command is refused
// (nothing spent), else a pending 0xFE, then 0xFF, which is spent.
std::uint8_t TakeForcedStatus(FaultPlan& plan, std::uint8_t command);

// The answer as it goes out, after the echo and long faults that are pending.
std::vector<std::uint8_t> ShapeAnswer(FaultPlan& plan, const ReportBytes& answer);

// Counts one handled report towards `unplugAfter`; true when the keyboard is now to go.
bool CountTowardUnplug(FaultPlan& plan);

}  // namespace tessarin::kbdsim
