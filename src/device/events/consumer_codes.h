#pragma once

#include <cstdint>

namespace tessarin {

// What a code of the keyboard's consumer collection asks for.
enum class ConsumerReaction : std::uint8_t {
    None,
    ToggleKeyBank,    // 0x02FF
    LightingChanged,  // 0x0401: timer 1051
    ProfileChanged,   // 0x0402: timer 1056
    IndicatorOn,      // 0x1811: tray icon 142
    IndicatorOff,     // 0x1810: the base tray icon back
};

inline constexpr std::uint16_t kCodeToggleBank = 0x02FF;
inline constexpr std::uint16_t kCodeLightingChanged = 0x0401;
inline constexpr std::uint16_t kCodeProfileChanged = 0x0402;
inline constexpr std::uint16_t kCodeIndicatorOff = 0x1810;
inline constexpr std::uint16_t kCodeIndicatorOn = 0x1811;

// None for 0x1801 to 0x1804 and for every code the keyboard is not known to send.
ConsumerReaction ReactionToConsumerCode(std::uint16_t code);

}  // namespace tessarin
