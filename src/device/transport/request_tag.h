#pragma once

#include <cstdint>

namespace tessarin {

// Request tags, named by the letters their value spells from the most significant byte down.
inline constexpr std::uint32_t kTagConsumer = 0x434F4E53;  // 'CONS'
inline constexpr std::uint32_t kTagControl = 0x4354524C;   // 'CTRL'
inline constexpr std::uint32_t kTagBank = 0x004C4544;      // 'DEL'
inline constexpr std::uint32_t kTagNone = 0;

}  // namespace tessarin
