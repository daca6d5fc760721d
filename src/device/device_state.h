#pragma once

#include <atomic>
#include <cstdint>

namespace tessarin {

// The device fields of the process-wide state. Each is one 32-bit value read and written
// without a lock of its own.
struct DeviceState {
    std::atomic<std::int32_t> activeProfile{-1};  // the keyboard's active profile; -1 unknown
    std::atomic<std::int32_t> macroCapacity{0};   // bytes of the keyboard's macro memory
    std::atomic<std::int32_t> deviceCount{0};     // keyboards present, as the presence worker saw
    std::atomic<std::int32_t> noAutoOpen{0};      // 1 once the window may no longer open itself
};

DeviceState& GetDeviceState();

// Back to the start values above.
void ResetDeviceState();

}  // namespace tessarin
