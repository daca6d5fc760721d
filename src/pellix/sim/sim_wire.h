#pragma once

// The messages between the virtual keyboard (tessarin-kbdsim) and its clients: the sim backend
// of libpellix and `tessarin-kbdsim ctl`. The socket is SOCK_SEQPACKET, so one message is one
// packet: a 4-byte header followed by `length` payload bytes.

#include <cstddef>
#include <cstdint>

namespace tessarin::simwire {

enum class Kind : std::uint8_t {
    // client -> sim: an output report for `collection` (control: a 64-byte command report
    // starting with report number 4; bank: the 2-byte bank status).
    // sim -> every client: an input report from `collection` (control: a 64-byte answer, or
    // longer when the "long" fault is set; consumer: a 2-byte little-endian code).
    Report = 1,
    // sim -> every client: the number of keyboards present (payload: 4-byte little-endian count),
    // sent on connect and at every plug or unplug.
    // client -> sim: ask for it again (no payload); the answer goes to that client only.
    Presence = 2,
    // client -> sim: one `ctl` command line as text, e.g. "fault drop 3" or "dump keytable 1".
    Control = 3,
    // sim -> that client: payload byte 0 is 0 when the command was taken, 1 when refused;
    // the rest is the command's output (raw bytes for dumps, text or JSON otherwise).
    ControlReply = 4,
};

enum class Collection : std::uint8_t {
    None = 0,
    Control = 1,   // usage page 0xFF1C, usage 0x0092
    Consumer = 2,  // usage page 0x000C, usage 0x0001
    Bank = 3,      // usage page 0x0008, usage 0x0089
};

struct Header {
    Kind kind;
    Collection collection;
    std::uint16_t length;  // payload bytes, little-endian
};
static_assert(sizeof(Header) == 4);

// Large enough for the biggest dump (the macro area: at most 255 units of 128 bytes).
inline constexpr std::size_t kMaxPayload = 40000;
inline constexpr std::size_t kMaxMessage = sizeof(Header) + kMaxPayload;

}  // namespace tessarin::simwire
