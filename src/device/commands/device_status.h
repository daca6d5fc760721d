#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace tessarin {

inline constexpr std::size_t kDeviceStatusSize = 48;
inline constexpr std::size_t kOfferedModeCount = 32;
inline constexpr std::uint16_t kFirmwareNeedingUpdate = 0x0106;
inline constexpr std::int32_t kMacroUnitBytes = 128;

// The keyboard's status record, read by command 3 and written by command 4, byte for byte.
struct DeviceStatus {
    std::array<std::uint8_t, 8> opaque{};  // written back unchanged
    std::uint16_t firmwareVersion = 0;
    std::uint8_t activeProfile = 0;  // 0 to 2
    std::uint8_t macroUnits = 0;     // macro memory in units of kMacroUnitBytes
    std::array<std::uint8_t, 4> reserved{};
    std::array<std::uint8_t, kOfferedModeCount> offeredModes{};  // lighting mode codes
};
static_assert(sizeof(DeviceStatus) == kDeviceStatusSize);
static_assert(std::is_trivially_copyable_v<DeviceStatus>);
static_assert(offsetof(DeviceStatus, firmwareVersion) == 8);
static_assert(offsetof(DeviceStatus, activeProfile) == 10);
static_assert(offsetof(DeviceStatus, macroUnits) == 11);
static_assert(offsetof(DeviceStatus, offeredModes) == 16);

// Command 3: the status into `destination` (left untouched unless the command succeeds).
int ReadDeviceStatus(DeviceStatus& destination);
// Command 4.
int WriteDeviceStatus(const DeviceStatus& status);

}  // namespace tessarin
