#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "kbdsim/keyboard_memory.h"

namespace tessarin::kbdsim {

inline constexpr std::size_t kReportSize = 64;
inline constexpr std::size_t kMaxPayload = 56;
inline constexpr std::uint8_t kReportNumber = 4;
inline constexpr std::size_t kCommandOffset = 3;  // the command number's byte in a report
inline constexpr std::uint8_t kStatusOk = 0x00;
inline constexpr std::uint8_t kStatusRefused = 0xFF;
inline constexpr std::uint8_t kStatusNoSession = 0xFE;

using ReportBytes = std::array<std::uint8_t, kReportSize>;

struct ProtocolCounters {
    std::uint64_t reports = 0;
    std::array<std::uint64_t, 256> commands{};  // well-formed reports, by command number
    std::uint64_t checksumErrors = 0;
    std::uint64_t malformedReports = 0;  // wrong size or report number
    std::uint64_t sessionViolations = 0;
    std::uint64_t rangeErrors = 0;  // address, length or value outside what the memory takes
    std::uint64_t unknownCommands = 0;
};

struct ProtocolState {
    bool inSession = false;
    ProtocolCounters counters;
};

struct HandledReport {
    ReportBytes answer{};
    bool memoryChanged = false;
};

// The sum of bytes 3 to 63, kept to 16 bits.
std::uint16_t ReportChecksum(std::span<const std::uint8_t, kReportSize> report);
// Writes the checksum into bytes 1 and 2.
void SealReport(ReportBytes& report);

// Answers one command report and applies it to the memory. A non-zero `forcedStatus` answers
// with that status without carrying the command out (the report is still counted).
HandledReport HandleReport(KeyboardMemory& memory, ProtocolState& state,
                           std::span<const std::uint8_t> request, std::uint8_t forcedStatus = 0);

}  // namespace tessarin::kbdsim
