#include "pellix/hidraw/hidraw_ioctl.h"

#include <linux/hidraw.h>
#include <sys/ioctl.h>

namespace tessarin::pellix {

std::optional<std::vector<std::uint8_t>> ReadReportDescriptor(int fd) {
    int size = 0;
    if (::ioctl(fd, HIDIOCGRDESCSIZE, &size) < 0 || size < 0 || size > HID_MAX_DESCRIPTOR_SIZE) {
        return std::nullopt;
    }
    hidraw_report_descriptor descriptor{};
    descriptor.size = static_cast<std::uint32_t>(size);
    if (::ioctl(fd, HIDIOCGRDESC, &descriptor) < 0) {
        return std::nullopt;
    }
    return std::vector<std::uint8_t>(descriptor.value, descriptor.value + size);
}

bool SendFeatureReport(int fd, std::span<const std::uint8_t> report) {
    std::vector<std::uint8_t> copy(report.begin(), report.end());
    return ::ioctl(fd, HIDIOCSFEATURE(copy.size()), copy.data()) >= 0;
}

}  // namespace tessarin::pellix
