#pragma once

#include <chrono>

namespace tessarin {

// The waits of a transfer. The defaults are the keyboard's; tests and the fuzz target shorten
// them so that lost answers do not cost seconds.
struct TransferTiming {
    std::chrono::milliseconds answerTimeout{1000};  // per attempt
    std::chrono::milliseconds retryPause{10};       // before the next attempt
    std::chrono::milliseconds busyBackOff{1001};    // a slot found busy at an attempt's start
    std::chrono::milliseconds sessionEndPause{10};  // before the EndSession report
};

TransferTiming CurrentTransferTiming();
void SetTransferTiming(const TransferTiming& timing);

}  // namespace tessarin
