#pragma once

#include <array>
#include <cstdint>

#include "model/keys/key_identity.h"

namespace tessarin {

// The nine G key buttons G1-G9; the keyboard has two banks of them.
enum class GKeyBank { A = 0, B = 1 };
inline constexpr std::size_t kGKeysPerBank = 9;

const std::array<int, kGKeysPerBank>& GKeyControlIds();

// index 0-8 (G1-G9).
KeySlot GKeySlot(GKeyBank bank, std::size_t index);
KeyId GKeyId(GKeyBank bank, std::size_t index);
// The code a G key slot's KeyAction carries: 0x0301 + index (A), 0x1301 + index (B).
std::uint16_t GKeyCode(GKeyBank bank, std::size_t index);
// The code for a G key slot 256-273; 0 for any other slot.
std::uint16_t GKeyCodeForSlot(KeySlot slot);

}  // namespace tessarin
