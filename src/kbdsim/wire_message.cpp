/*
 * Packs and unpacks the simulator's packets: kind in byte 0, collection in byte 1, payload length
 * from byte 2, then the payload.
 */
#include "kbdsim/wire_message.h"

#include <algorithm>
#include <array>

#include "common/byte_order.h"

namespace tessarin::kbdsim {

std::vector<std::uint8_t> EncodeMessage(simwire::Kind kind, simwire::Collection collection,
                                        std::span<const std::uint8_t> payload) {
    std::size_t length = std::min(payload.size(), simwire::kMaxPayload);
    std::vector<std::uint8_t> packet(sizeof(simwire::Header) + length);
    packet[0] = static_cast<std::uint8_t>(kind);
    packet[1] = static_cast<std::uint8_t>(collection);
    // The length after cutting, so that it agrees with the packet's size and DecodeMessage accepts
    // it. A 4-byte payload gives a length of 4 in a packet of 8 bytes.
    WriteU16(&packet[2], static_cast<std::uint16_t>(length));
    std::copy_n(payload.begin(), length, packet.begin() + sizeof(simwire::Header));
    return packet;
}

std::optional<WireMessage> DecodeMessage(std::span<const std::uint8_t> packet) {
    // The size test must come first, because the length field can be read only from a complete
    // header.
    if (packet.size() < sizeof(simwire::Header) ||
        ReadU16(&packet[2]) != packet.size() - sizeof(simwire::Header)) {
        return std::nullopt;
    }
    // The payload is a view into the packet, which must outlive the message. Kind and collection
    // are cast without a range check, so callers may meet values outside the enums.
    return WireMessage{static_cast<simwire::Kind>(packet[0]),
                       static_cast<simwire::Collection>(packet[1]),
                       packet.subspan(sizeof(simwire::Header))};
}

std::vector<std::uint8_t> PresenceMessage(std::uint32_t count) {
    std::array<std::uint8_t, 4> payload{};
    WriteU32(payload.data(), count);
    return EncodeMessage(simwire::Kind::Presence, simwire::Collection::Control, payload);
}

}  // namespace tessarin::kbdsim
