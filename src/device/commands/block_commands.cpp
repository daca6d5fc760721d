/*
 * Moves settings and key colours in single reports. The four public calls differ only in command
 * number and in how the address arises: settings take the caller's address as it is, colours
 * derive theirs from offset and profile. Both kinds end in ReadBlock or WriteBlock, which check
 * the length, build the request and leave the status check to ExchangeReport.
 */
#include "device/commands/block_commands.h"

#include <algorithm>
#include <optional>

#include "device/commands/command_codes.h"
#include "device/commands/command_exchange.h"
#include "device/transport/transfer_result.h"

namespace tessarin {
namespace {

std::optional<std::uint16_t> ColourAddress(std::uint16_t offset, int profile) {
    if (profile < 0 || profile >= kKeyboardProfileCount) {
        return std::nullopt;
    }
    // Profile 2 with offset 10 gives 10 + 2 × 256 = 522. The sum is made in 32 bits so that an
    // overflow shows: offset 65500 with profile 1 gives 65756 and is refused, where 16 bits would
    // wrap to 220, inside profile 0's area.
    const std::uint32_t address = offset + static_cast<std::uint32_t>(profile) *
                                               static_cast<std::uint32_t>(kKeyColourAreaSize);
    if (address > UINT16_MAX) {
        return std::nullopt;
    }
    return static_cast<std::uint16_t>(address);
}

int ReadBlock(DeviceCommand command, ReportPayload destination, std::uint8_t length,
              std::uint16_t address) {
    if (length > kReportPayloadSize) {
        return kResultInvalidRequest;
    }
    DeviceReport answer{};
    const int result = ExchangeReport(BuildRequest(CommandByte(command), length, address), answer);
    if (result == kResultSuccess) {
        // The destination's fixed extent of 56 makes the full copy fit; a caller that asked for
        // fewer bytes must use only that many.
        std::copy_n(answer.begin() + kReportPayloadOffset, kReportPayloadSize, destination.begin());
    }
    return result;
}

int WriteBlock(DeviceCommand command, std::span<const std::uint8_t> data, std::uint16_t address) {
    // This check has to precede the cast to one byte below: 300 bytes would otherwise be announced
    // as 44.
    if (data.size() > kReportPayloadSize) {
        return kResultInvalidRequest;
    }
    DeviceReport answer{};
    return ExchangeReport(
        BuildRequest(CommandByte(command), static_cast<std::uint8_t>(data.size()), address, data),
        answer);
}

}  // namespace

// No profile is checked here, so the caller works out the address; profile 2's settings start at 2
// × 42 = 84.
int ReadSettingsBlock(ReportPayload destination, std::uint8_t length, std::uint16_t address) {
    return ReadBlock(DeviceCommand::ReadSettingsBlock, destination, length, address);
}

int WriteSettingsBlock(std::span<const std::uint8_t> data, std::uint16_t address) {
    return WriteBlock(DeviceCommand::WriteSettingsBlock, data, address);
}

int ReadKeyColours(ReportPayload destination, std::uint8_t length, std::uint16_t offset,
                   int profile) {
    const std::optional<std::uint16_t> address = ColourAddress(offset, profile);
    if (!address) {
        return kResultInvalidRequest;
    }
    return ReadBlock(DeviceCommand::ReadKeyColours, destination, length, *address);
}

int WriteKeyColours(std::span<const std::uint8_t> data, std::uint16_t offset, int profile) {
    const std::optional<std::uint16_t> address = ColourAddress(offset, profile);
    if (!address) {
        return kResultInvalidRequest;
    }
    return WriteBlock(DeviceCommand::WriteKeyColours, data, *address);
}

}  // namespace tessarin
