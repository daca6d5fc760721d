#pragma once

#include <cstdint>

#include "kbdsim/keyboard_memory.h"

namespace tessarin::kbdsim {

// Consumer codes the keyboard sends.
inline constexpr std::uint16_t kCodeLightingChanged = 0x0401;
inline constexpr std::uint16_t kCodeProfileChanged = 0x0402;
inline constexpr std::uint16_t kCodeBankKey = 0x02FF;
inline constexpr std::uint16_t kCodeIndicatorOn = 0x1811;
inline constexpr std::uint16_t kCodeIndicatorOff = 0x1810;

// The profile key: the active profile moves on, 0 → 1 → 2 → 0.
void PressProfileKey(KeyboardMemory& memory);

// The lighting key: the active profile's mode moves on to the next offered mode, wrapping
// round; a mode that is not offered moves to the first offered one. No offered mode, no change.
void PressLightingKey(KeyboardMemory& memory);

}  // namespace tessarin::kbdsim
