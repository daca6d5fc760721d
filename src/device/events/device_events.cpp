/*
 * Passes keyboard changes and consumer codes on to two serial workers, to window timers or
 * straight to the bank toggle. Start-up takes the same path as a later change in the number of
 * keyboards. A shared stop flag is tested at each entry point before anything is queued or sent to
 * the window.
 */
#include "device/events/device_events.h"

#include "device/device_state.h"
#include "device/events/bank_toggle.h"
#include "device/events/consumer_codes.h"
#include "device/events/indicator_worker.h"
#include "device/events/message_codes.h"
#include "device/events/on_device_request.h"
#include "device/events/presence_worker.h"
#include "device/transport/request_layer.h"

namespace tessarin {

// Queued tasks hold a pointer to this object, so both threads must have ended before its members
// are destroyed.
DeviceEvents::~DeviceEvents() {
    Stop();
    UninstallDeviceEvents(this);
}

void DeviceEvents::StartWithConnectedKeyboards() {
    const int count = GetDeviceCount();
    if (count == 0) {
        // Set before the presence worker is queued, so that worker already finds it.
        GetDeviceState().noAutoOpen = 1;
    }
    StartPresenceWorker(count);
}

void DeviceEvents::StartPresenceWorker(int count) {
    if (stopped_) {
        return;
    }
    presence_.Post(
        [this, count](std::stop_token stop) { RunPresenceWorker(count, window_, stop); });
}

void DeviceEvents::ReactToConsumerCode(std::uint16_t code) {
    if (stopped_) {
        return;
    }
    switch (const ConsumerReaction reaction = ReactionToConsumerCode(code)) {
        case ConsumerReaction::ToggleKeyBank:
            // Runs on the calling thread, unlike the indicator reactions, which are queued.
            ToggleKeyBank(window_, &OnDeviceRequest);
            break;
        case ConsumerReaction::LightingChanged:
            // Only the timer is started here; the work is left to whoever handles it, so the
            // consumer thread is not held up.
            window_.SetTimer(kTimerLightingChanged, 0);
            break;
        case ConsumerReaction::ProfileChanged:
            window_.SetTimer(kTimerProfileChanged, 0);
            break;
        case ConsumerReaction::IndicatorOn:
        case ConsumerReaction::IndicatorOff:
            // The reaction is captured by value because the task may run after this call has
            // returned.
            indicator_.Post(
                [this, reaction](std::stop_token) { RunIndicatorWorker(reaction, window_); });
            break;
        case ConsumerReaction::None:
            break;
    }
}

void DeviceEvents::WaitForWorkers() {
    presence_.WaitUntilIdle();
    indicator_.WaitUntilIdle();
}

void DeviceEvents::Stop() {
    // Raised before the joins, so events that arrive while a worker is still finishing are
    // ignored.
    stopped_ = true;
    presence_.Stop();
    indicator_.Stop();
}

}  // namespace tessarin
