#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "pellix/sim/sim_wire.h"

namespace tessarin::kbdsim {

struct WireMessage {
    simwire::Kind kind = simwire::Kind::Report;
    simwire::Collection collection = simwire::Collection::None;
    std::span<const std::uint8_t> payload;
};

// One packet: the 4-byte header, then the payload (cut to kMaxPayload).
std::vector<std::uint8_t> EncodeMessage(simwire::Kind kind, simwire::Collection collection,
                                        std::span<const std::uint8_t> payload);

// Nothing when the packet is shorter than a header or its length field disagrees with its size.
std::optional<WireMessage> DecodeMessage(std::span<const std::uint8_t> packet);

std::vector<std::uint8_t> PresenceMessage(std::uint32_t count);

}  // namespace tessarin::kbdsim
