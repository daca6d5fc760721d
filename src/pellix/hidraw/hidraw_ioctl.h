#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tessarin::pellix {

// How a descriptor of the size HIDIOCGRDESCSIZE reports is read: HIDIOCGRDESC takes at most
// 4095 bytes, so a descriptor of the largest size the kernel keeps (4096) is read from sysfs.
struct DescriptorReadPlan {
    enum class Way : std::uint8_t { Refuse, Ioctl, Sysfs } way = Way::Refuse;
    std::uint32_t size = 0;
};
DescriptorReadPlan PlanDescriptorRead(int reportedSize);

// The descriptor in a sysfs "report_descriptor" file, when it holds exactly `size` bytes.
std::optional<std::vector<std::uint8_t>> ReadDescriptorFile(const std::string& path,
                                                            std::uint32_t size);

// The report descriptor of an open hidraw node.
std::optional<std::vector<std::uint8_t>> ReadReportDescriptor(int fd);

// Sends a feature report (byte 0 the report id, or 0) to an open hidraw node: 1 sent, 0 the
// device has gone, or a PELLIX_ERROR_*.
int SendFeatureReport(int fd, std::span<const std::uint8_t> report);

// The result of a write to a node that failed with `error` (an errno value).
int WriteFailure(int error);

}  // namespace tessarin::pellix
