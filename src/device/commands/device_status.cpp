/*
 * Carries the 48-byte status record between the keyboard and DeviceStatus as raw bytes, in one
 * report each way at address 0.
 */
#include "device/commands/device_status.h"

#include <cstring>
#include <span>

#include "device/commands/command_codes.h"
#include "device/commands/command_exchange.h"
#include "device/transport/transfer_result.h"

namespace tessarin {

int ReadDeviceStatus(DeviceStatus& destination) {
    DeviceReport answer{};
    const int result = ExchangeReport(
        BuildRequest(CommandByte(DeviceCommand::ReadDeviceStatus), kDeviceStatusSize, 0), answer);
    if (result == kResultSuccess) {
        // The bytes land in the struct as they lie, so the layout assertions must hold and
        // firmwareVersion takes the host's byte order: bytes 06 01 read as 0x0106 on a
        // little-endian machine.
        std::memcpy(&destination, answer.data() + kReportPayloadOffset, kDeviceStatusSize);
    }
    return result;
}

int WriteDeviceStatus(const DeviceStatus& status) {
    std::array<std::uint8_t, kDeviceStatusSize> bytes{};
    std::memcpy(bytes.data(), &status, kDeviceStatusSize);
    DeviceReport answer{};
    return ExchangeReport(
        BuildRequest(CommandByte(DeviceCommand::WriteDeviceStatus), kDeviceStatusSize, 0, bytes),
        answer);
}

}  // namespace tessarin
