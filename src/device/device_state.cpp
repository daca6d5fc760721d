/*
 * Holds the process-wide device state, created on first use and never destroyed, so it stays
 * usable during exit.
 */
#include "device/device_state.h"

namespace tessarin {

DeviceState& GetDeviceState() {
    static DeviceState* state = new DeviceState();
    return *state;
}

void ResetDeviceState() {
    DeviceState& state = GetDeviceState();
    // The fields are stored one by one; another thread can see some reset and others not yet.
    state.activeProfile = -1;
    state.macroCapacity = 0;
    state.deviceCount = 0;
    state.noAutoOpen = 0;
}

}  // namespace tessarin
