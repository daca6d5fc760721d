/*
 * Carries one change of the keyboard count through to the window and the device state. An arrival
 * or removal is handled first, then the worker polls until the window is ready, and last come the
 * tray icon and the stored count. Because the count is stored at the end, a worker stopped earlier
 * leaves the old one, and the same change can be taken up again.
 */
#include "device/events/presence_worker.h"

#include <chrono>

#include "device/device_state.h"
#include "device/events/keyboard_arrival.h"
#include "device/events/message_codes.h"
#include "device/events/serial_worker.h"

namespace tessarin {
namespace {

constexpr std::chrono::milliseconds kReadyPollInterval{50};

void TakeArrival(MainWindowPort& window, std::stop_token stop) {
    window.SendMessage(kMessageShowOrCheck, kCodeRevision, 0);
    if (stop.stop_requested()) {
        return;
    }
    const ArrivalReading reading = ReadKeyboardAtArrival();
    if (ShouldTellDefaultTableFailure(reading)) {
        window.ShowMessage(DefaultTableFailureMessage());
    }
    // The reads and the message box can take a while, so a stop is looked for again.
    if (stop.stop_requested()) {
        return;
    }
    window.SendMessage(kMessageProfileRefresh, kCodeProfile, 0);
}

void TakeRemoval(MainWindowPort& window) {
    // Set before the notice, so the window's handler already finds no active profile.
    GetDeviceState().activeProfile = -1;
    window.SendMessage(kMessageRemovalNotice, 0, 0);
    window.HideWindow();
}

bool WaitUntilReady(const MainWindowPort& window, std::stop_token stop) {
    while (!window.IsReady()) {
        if (!SleepUnlessStopped(stop, kReadyPollInterval)) {
            return false;
        }
    }
    return !stop.stop_requested();
}

}  // namespace

void RunPresenceWorker(int count, MainWindowPort& window, std::stop_token stop) {
    DeviceState& state = GetDeviceState();
    if (count == state.deviceCount) {
        return;
    }
    if (count != 0) {
        TakeArrival(window, stop);
    } else {
        TakeRemoval(window);
    }
    if (!WaitUntilReady(window, stop)) {
        return;
    }
    window.SetTrayIcon(kTrayIconRemembered, count != 0 ? kIconKeyboard : kIconNoKeyboard);
    state.deviceCount = count;
    if (state.noAutoOpen == 0) {
        if (count != 0) {
            window.PostMessage(kMessageShowOrCheck, kCodeOpen, 0);
        }
        // Set after a change to 0 keyboards as well, so the first completed change uses up the
        // automatic opening.
        state.noAutoOpen = 1;
    }
}

}  // namespace tessarin
