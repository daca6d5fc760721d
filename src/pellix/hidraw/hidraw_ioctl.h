#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace tessarin::pellix {

// The report descriptor of an open hidraw node.
std::optional<std::vector<std::uint8_t>> ReadReportDescriptor(int fd);

// Sends a feature report (byte 0 the report id, or 0) to an open hidraw node.
bool SendFeatureReport(int fd, std::span<const std::uint8_t> report);

}  // namespace tessarin::pellix
