#pragma once

#include <chrono>
#include <cstdint>

#include "pellix/include/pellix.h"

namespace tessarin::cli {

// What the reports sent since the last ResetTransferTally met with. The device operations that
// only say whether they succeeded are explained from it.
struct TransferTally {
    std::uint32_t sent = 0;             // reports the library took
    std::uint32_t notSent = 0;          // reports the library did not take
    std::uint32_t fittingAnswers = 0;   // answers echoing the command last sent
    std::uint32_t refusingAnswers = 0;  // of those, answers with status 0xFF or 0xFE
};

// The tool's callback for the standing 'CTRL' read: notes each control answer, then hands it
// to the transfer that waits for it (OnDeviceRequest); a change of the set of keyboards wakes
// WaitForKeyboard.
int ToolDeviceCallback(RequestEvent* event);

// Puts a counting step in front of the bound library's report writes. Once, after binding.
void WatchReportWrites();

void ResetTransferTally();
TransferTally CurrentTransferTally();

// Waits until a keyboard is present, at most `limit`; false when none came.
bool WaitForKeyboard(std::chrono::milliseconds limit);

}  // namespace tessarin::cli
