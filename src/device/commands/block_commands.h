#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "device/transport/device_report.h"

namespace tessarin {

inline constexpr std::size_t kSettingsBlockSize = 42;   // one profile's, at profile × 42
inline constexpr std::size_t kKeyColourAreaSize = 256;  // one profile's, at profile × 256

using ReportPayload = std::span<std::uint8_t, kReportPayloadSize>;

// Single-report reads and writes of up to 56 bytes. A read copies answer bytes 8 to 63 into
// `destination` whatever the length asked for, and only when the command succeeds. A length
// above 56, a profile outside 0-2 or an address beyond 16 bits gives kResultInvalidRequest
// and nothing is sent.

// Command 5.
int ReadSettingsBlock(ReportPayload destination, std::uint8_t length, std::uint16_t address);
// Command 6: data.size() bytes.
int WriteSettingsBlock(std::span<const std::uint8_t> data, std::uint16_t address);
// Command 16: address offset + profile × 256.
int ReadKeyColours(ReportPayload destination, std::uint8_t length, std::uint16_t offset,
                   int profile);
// Command 17: address offset + profile × 256, the profile being the one selected in the main
// window.
int WriteKeyColours(std::span<const std::uint8_t> data, std::uint16_t offset, int profile);

}  // namespace tessarin
