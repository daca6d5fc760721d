#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "kbdsim/simulator_state.h"

namespace tessarin::kbdsim {

// Another face of the keyboard beside the socket's clients, e.g. the kernel through uhid:
// reports arrive on its descriptors and the server's events go out through it too.
class DeviceSide {
  public:
    virtual ~DeviceSide() = default;

    virtual std::vector<int> Descriptors() const = 0;
    // Takes one event waiting on `fd`; nothing when none is waiting.
    virtual std::optional<SimOutput> ReadEvent(int fd, SimulatorState& state) = 0;
    virtual void SendAnswer(std::span<const std::uint8_t> answer) = 0;
    virtual void SendConsumerCode(std::uint16_t code) = 0;
    virtual void SetPresent(bool present) = 0;
};

}  // namespace tessarin::kbdsim
