#pragma once

#include "common/message_sink.h"
#include "device/commands/device_status.h"

namespace tessarin {

// What was read from a keyboard that has arrived, as device command results.
struct ArrivalReading {
    int defaultTableResult = 0;
    int statusResult = 0;
    DeviceStatus status{};  // as read, when statusResult is kResultSuccess
};

// Reads the keyboard's default key table, which replaces the process's, and its status, which
// gives macroCapacity (128 bytes a unit). A read that fails leaves its value as it was.
ArrivalReading ReadKeyboardAtArrival();

// True when a failed default key table read is worth telling: it failed while the keyboard is
// still connected (one that has gone again gets its own removal).
bool ShouldTellDefaultTableFailure(const ArrivalReading& reading);

// MAIN_DEFAULT_MATRIX_PROMPT with an OK button.
Message DefaultTableFailureMessage();

// What the presence worker does at an arrival, for a program without a window: the reads
// above, then activeProfile from the status; a default table that cannot be read is told
// through ShowMessage.
ArrivalReading LearnKeyboardWithoutWindow();

}  // namespace tessarin
