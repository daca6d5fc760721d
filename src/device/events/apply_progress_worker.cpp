/*
 * Runs the show and hide steps of the busy indicator on a serial worker, so a hide posted after a
 * show cannot overtake it, and the pause holds up only this thread.
 */
#include "device/events/apply_progress_worker.h"

#include <chrono>

#include "device/events/message_codes.h"

namespace tessarin {
namespace {

constexpr std::chrono::milliseconds kHidePause{100};

}  // namespace

void ApplyProgressWorker::Post(std::uint32_t message) {
    // The queued task keeps a pointer to this object, so the worker has to be stopped before the
    // object goes; the destructor does that.
    worker_.Post([this, message](std::stop_token stop) { Handle(message, stop); });
}

void ApplyProgressWorker::Handle(std::uint32_t message, std::stop_token stop) {
    if (message == kProgressHide) {
        // A stop cuts the pause short; the indicator is still stopped.
        SleepUnlessStopped(stop, kHidePause);
        window_.KillTimer(kTimerBusyIndicator);
        window_.ShowProgressPicture(false);
        return;
    }
    window_.ShowProgressPicture(true);
    window_.SetTimer(kTimerBusyIndicator, kBusyIndicatorPeriodMs);
}

}  // namespace tessarin
