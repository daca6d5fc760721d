/*
 * Builds the 64-byte request reports and computes the checksum they carry.
 */
#include "device/transport/device_report.h"

#include <algorithm>
#include <numeric>

#include "common/byte_order.h"

namespace tessarin {

std::uint16_t ReportChecksum(const DeviceReport& report) {
    // Starting at byte 3 leaves the checksum field out of its own sum. The 61 bytes add up to at
    // most 61 * 255 = 15555, so 16 bits hold it.
    const unsigned sum = std::accumulate(report.begin() + kReportCommandOffset, report.end(), 0u);
    return static_cast<std::uint16_t>(sum);
}

DeviceReport BuildRequest(std::uint8_t command, std::uint8_t length, std::uint16_t address,
                          std::span<const std::uint8_t> payload) {
    DeviceReport report{};
    report[kReportNumberOffset] = kReportNumber;
    report[kReportCommandOffset] = command;
    report[kReportLengthOffset] = length;
    WriteU16(&report[kReportAddressOffset], address);
    report[kReportStatusOffset] = 0;
    const std::size_t copied = std::min(payload.size(), kReportPayloadSize);
    std::copy_n(payload.begin(), copied, report.begin() + kReportPayloadOffset);
    // Has to stay the last write, since a field changed after it would not be in the sum.
    WriteU16(&report[kReportChecksumOffset], ReportChecksum(report));
    return report;
}

}  // namespace tessarin
