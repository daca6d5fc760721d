#pragma once

#include <linux/uhid.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace tessarin::testing {

// The kernel's end of a socket pair that stands in for /dev/uhid.
class UhidKernel {
  public:
    UhidKernel();
    ~UhidKernel();
    UhidKernel(const UhidKernel&) = delete;
    UhidKernel& operator=(const UhidKernel&) = delete;

    // The end the keyboard gets; it is the keyboard's to close once taken.
    int TakeDeviceEnd();
    // The next event (waits at most 5 s as a safeguard against a hang).
    std::unique_ptr<uhid_event> Next();
    bool Send(const uhid_event& event);
    // An output report as hidraw writes it.
    bool SendOutput(std::span<const std::uint8_t> data);

  private:
    int kernelEnd_ = -1;
    int deviceEnd_ = -1;
};

std::unique_ptr<uhid_event> MakeEvent(std::uint32_t type);
std::vector<std::uint8_t> InputData(const uhid_event& event);

}  // namespace tessarin::testing
