/*
 * Reads the report descriptor of a hidraw node and sends feature reports to it. The size that the
 * kernel reports picks the way of reading: the ioctl up to 4095 bytes, the sysfs file for 4096,
 * and a refusal for anything else. WriteFailure turns the errors of sending into result codes.
 */
#include "pellix/hidraw/hidraw_ioctl.h"

#include <fcntl.h>
#include <linux/hidraw.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>

#include "pellix.h"

namespace tessarin::pellix {

namespace {

constexpr std::uint32_t kLargestIoctlRead = HID_MAX_DESCRIPTOR_SIZE - 1;

// Builds the path from the device number, so an open descriptor is enough: device 240:3 gives
// /sys/dev/char/240:3/device/report_descriptor. Anything but a character device gives an empty
// path, which then fails to open.
std::string SysfsDescriptorPath(int fd) {
    struct stat status {};
    if (::fstat(fd, &status) < 0 || !S_ISCHR(status.st_mode)) {
        return {};
    }
    return "/sys/dev/char/" + std::to_string(major(status.st_rdev)) + ":" +
           std::to_string(minor(status.st_rdev)) + "/device/report_descriptor";
}

}  // namespace

DescriptorReadPlan PlanDescriptorRead(int reportedSize) {
    // The empty plan means Refuse. Negative sizes are caught before the cast to unsigned, while a
    // size of 0 is accepted and goes by the ioctl.
    if (reportedSize < 0 || reportedSize > HID_MAX_DESCRIPTOR_SIZE) {
        return {};
    }
    auto size = static_cast<std::uint32_t>(reportedSize);
    return DescriptorReadPlan{
        .way = size <= kLargestIoctlRead ? DescriptorReadPlan::Way::Ioctl
                                         : DescriptorReadPlan::Way::Sysfs,
        .size = size,
    };
}

std::optional<std::vector<std::uint8_t>> ReadDescriptorFile(const std::string& path,
                                                            std::uint32_t size) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    // One byte more than expected shows a file that is longer.
    std::vector<std::uint8_t> bytes(std::size_t{size} + 1);
    std::size_t filled = 0;
    // One read may return less than was asked for, so reading goes on until the buffer is full or
    // the file ends.
    while (filled < bytes.size()) {
        ssize_t got = ::read(fd, bytes.data() + filled, bytes.size() - filled);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break;
        }
        filled += static_cast<std::size_t>(got);
    }
    ::close(fd);
    // With 4096 expected, a longer file fills 4097 bytes and a shorter one stops early, so both
    // are refused.
    if (filled != size) {
        return std::nullopt;
    }
    bytes.resize(size);
    return bytes;
}

std::optional<std::vector<std::uint8_t>> ReadReportDescriptor(int fd) {
    int reported = 0;
    if (::ioctl(fd, HIDIOCGRDESCSIZE, &reported) < 0) {
        return std::nullopt;
    }
    DescriptorReadPlan plan = PlanDescriptorRead(reported);
    switch (plan.way) {
        case DescriptorReadPlan::Way::Refuse:
            return std::nullopt;
        case DescriptorReadPlan::Way::Sysfs:
            return ReadDescriptorFile(SysfsDescriptorPath(fd), plan.size);
        case DescriptorReadPlan::Way::Ioctl:
            break;
    }
    hidraw_report_descriptor descriptor{};
    // The ioctl takes from this field how many bytes to copy, so it is set before the call.
    descriptor.size = plan.size;
    if (::ioctl(fd, HIDIOCGRDESC, &descriptor) < 0) {
        return std::nullopt;
    }
    return std::vector<std::uint8_t>(descriptor.value, descriptor.value + plan.size);
}

int SendFeatureReport(int fd, std::span<const std::uint8_t> report) {
    // The ioctl wants a writable buffer, and the caller's report is const.
    std::vector<std::uint8_t> copy(report.begin(), report.end());
    int result;
    do {
        result = ::ioctl(fd, HIDIOCSFEATURE(copy.size()), copy.data());
    } while (result < 0 && errno == EINTR);
    // Success may return a byte count, which is reduced to 1.
    return result >= 0 ? 1 : WriteFailure(errno);
}

int WriteFailure(int error) {
    // The keyboard is leaving: as with no keyboard at all.
    return error == ENODEV || error == ESHUTDOWN || error == EPIPE ? 0 : PELLIX_ERROR_IO;
}

}  // namespace tessarin::pellix
