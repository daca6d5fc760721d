#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace tessarin {

// The 64-byte command report, the same layout for a request and its answer.
inline constexpr std::size_t kReportSize = 64;
inline constexpr std::size_t kReportPayloadSize = 56;

inline constexpr std::size_t kReportNumberOffset = 0;
inline constexpr std::size_t kReportChecksumOffset = 1;  // 16 bits: sum of bytes 3 to 63
inline constexpr std::size_t kReportCommandOffset = 3;
inline constexpr std::size_t kReportLengthOffset = 4;
inline constexpr std::size_t kReportAddressOffset = 5;  // 16 bits
inline constexpr std::size_t kReportStatusOffset = 7;
inline constexpr std::size_t kReportPayloadOffset = 8;

inline constexpr std::uint8_t kReportNumber = 4;
inline constexpr std::uint8_t kAnswerStatusRefused = 0xFF;
inline constexpr std::uint8_t kAnswerStatusNotNow = 0xFE;

using DeviceReport = std::array<std::uint8_t, kReportSize>;

// The sum of bytes 3 to 63, kept to its low 16 bits.
std::uint16_t ReportChecksum(const DeviceReport& report);

// A zero-filled request with its fields and payload set and the checksum computed last.
// `payload` holds at most kReportPayloadSize bytes (the rest are not sent).
DeviceReport BuildRequest(std::uint8_t command, std::uint8_t length, std::uint16_t address,
                          std::span<const std::uint8_t> payload = {});

// True for the two status bytes that mean the keyboard did not carry the command out.
constexpr bool IsErrorStatus(std::uint8_t status) {
    return status == kAnswerStatusRefused || status == kAnswerStatusNotNow;
}

}  // namespace tessarin
