#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace tessarin {

inline constexpr std::size_t kKeyTableSize = 378;         // 126 records of 3 bytes
inline constexpr std::size_t kKeyTableBlockStride = 512;  // block b lies at b × 512
inline constexpr std::size_t kMaxChunkedSize = 0x10000;   // addresses are 16 bits

// Reads and writes of more than one report, 56 bytes at most each, at base + offset for the
// offsets 0, 56, 112, ... The first chunk that fails stops the transfer and gives its result;
// the chunks before it stay read (or written). No other thread's report comes between the
// chunks. A block outside 0-2, or more bytes than 16-bit addresses reach, gives
// kResultInvalidRequest and nothing is sent.

// Command 7: key table `block` (a profile, 0 to 2).
int ReadKeyTable(std::span<std::uint8_t, kKeyTableSize> destination, int block);
// Command 8.
int WriteKeyTable(std::span<const std::uint8_t, kKeyTableSize> source, int block);
// Command 9: destination.size() bytes from address 0; nothing is sent for 0 bytes.
int ReadMacroArea(std::span<std::uint8_t> destination);
// Command 10: source.size() bytes from address 0; nothing is sent for 0 bytes.
int WriteMacroArea(std::span<const std::uint8_t> source);
// Command 15: the keyboard's default key table.
int ReadDefaultKeyTable(std::span<std::uint8_t, kKeyTableSize> destination);

}  // namespace tessarin
