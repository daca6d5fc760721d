/*
 * Keeps the process's one set of transfer waits, copied whole under a mutex so that no reader sees
 * a half-changed set.
 */
#include "device/transport/transfer_timing.h"

#include <mutex>

namespace tessarin {
namespace {

std::mutex timingLock;
TransferTiming timing;

}  // namespace

TransferTiming CurrentTransferTiming() {
    std::lock_guard hold(timingLock);
    return timing;
}

void SetTransferTiming(const TransferTiming& newTiming) {
    std::lock_guard hold(timingLock);
    timing = newTiming;
}

}  // namespace tessarin
