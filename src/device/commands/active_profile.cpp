/*
 * Answers which profile is active from a process-wide cache and asks the keyboard only while that
 * cache holds -1. A change goes through the whole status record, read and written back under one
 * gate entry, and then updates or clears the cache.
 */
#include "device/commands/active_profile.h"

#include "device/commands/command_codes.h"
#include "device/commands/device_status.h"
#include "device/device_state.h"
#include "device/transport/transfer_gate.h"
#include "device/transport/transfer_result.h"

namespace tessarin {

int GetActiveProfile() {
    std::atomic<std::int32_t>& cache = GetDeviceState().activeProfile;
    if (const std::int32_t cached = cache.load(); cached != -1) {
        return cached;
    }
    DeviceStatus status;
    // A profile byte of 3 or more is not cached, so the next call asks the keyboard again.
    if (ReadDeviceStatus(status) != kResultSuccess ||
        status.activeProfile >= kKeyboardProfileCount) {
        return -1;
    }
    cache.store(status.activeProfile);
    return status.activeProfile;
}

int SetActiveProfile(int profile) {
    if (profile < 0 || profile >= kKeyboardProfileCount) {
        return kResultInvalidRequest;
    }
    // Without this entry another thread's status write could land between the two steps and be
    // undone by the older bytes.
    GateEntry entry(GetTransferGate());  // read and write back as one
    DeviceStatus status;
    const int read = ReadDeviceStatus(status);
    if (read != kResultSuccess) {
        return read;
    }
    status.activeProfile = static_cast<std::uint8_t>(profile);
    const int written = WriteDeviceStatus(status);
    // After a failed write the keyboard may hold either profile; -1 makes the next
    // GetActiveProfile read it.
    GetDeviceState().activeProfile.store(written == kResultSuccess ? profile : -1);
    return written;
}

}  // namespace tessarin
