/*
 * Plays the kernel's part of the uhid protocol over a socket pair, so that a virtual keyboard can
 * run without /dev/uhid. The constructor makes both ends, the keyboard's end is handed over once,
 * and whole uhid_event structures then travel in both directions.
 */
#include "kbdsim/uhid_kernel.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace tessarin::testing {

UhidKernel::UhidKernel() {
    int ends[2] = {-1, -1};
    // SOCK_SEQPACKET keeps message boundaries, so one write arrives as one read. If the call
    // fails, both ends stay -1.
    if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) == 0) {
        kernelEnd_ = ends[0];
        deviceEnd_ = ends[1];
    }
}

UhidKernel::~UhidKernel() {
    if (kernelEnd_ >= 0) {
        ::close(kernelEnd_);
    }
    if (deviceEnd_ >= 0) {
        ::close(deviceEnd_);
    }
}

int UhidKernel::TakeDeviceEnd() {
    // Leaving -1 behind keeps the destructor from closing a descriptor the caller now owns.
    return std::exchange(deviceEnd_, -1);
}

std::unique_ptr<uhid_event> UhidKernel::Next() {
    pollfd ready{kernelEnd_, POLLIN, 0};
    if (::poll(&ready, 1, 5000) != 1) {
        return nullptr;
    }
    std::unique_ptr<uhid_event> event = MakeEvent(0);
    if (::read(kernelEnd_, event.get(), sizeof(uhid_event)) != sizeof(uhid_event)) {
        return nullptr;
    }
    return event;
}

bool UhidKernel::Send(const uhid_event& event) {
    return ::write(kernelEnd_, &event, sizeof event) == sizeof event;
}

bool UhidKernel::SendOutput(std::span<const std::uint8_t> data) {
    std::unique_ptr<uhid_event> event = MakeEvent(UHID_OUTPUT);
    event->u.output.size = static_cast<std::uint16_t>(data.size());
    event->u.output.rtype = UHID_OUTPUT_REPORT;
    std::copy(data.begin(), data.end(), event->u.output.data);
    return Send(*event);
}

std::unique_ptr<uhid_event> MakeEvent(std::uint32_t type) {
    auto event = std::make_unique<uhid_event>();
    std::memset(event.get(), 0, sizeof(uhid_event));
    event->type = type;
    return event;
}

std::vector<std::uint8_t> InputData(const uhid_event& event) {
    if (event.type != UHID_INPUT2) {
        return {};
    }
    // The size field comes from the event itself, so it is capped to keep the copy inside the data
    // array.
    const std::size_t size = std::min<std::size_t>(event.u.input2.size, UHID_DATA_MAX);
    return {event.u.input2.data, event.u.input2.data + size};
}

}  // namespace tessarin::testing
