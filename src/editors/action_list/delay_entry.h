#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tessarin {

inline constexpr std::uint32_t kMaxActionDelay = 40000;  // ms
inline constexpr std::size_t kMaxDelayTextUnits = 259;

// What a typed delay becomes: refused when empty; otherwise read as a decimal number, a value
// above the maximum (or below 0) is cut to the maximum and told, then rounded down to 10 ms.
struct DelayEntry {
    bool accepted = false;
    bool overLimit = false;
    std::uint32_t delay = 0;
};

DelayEntry ReadDelayEntry(std::u16string_view text);

}  // namespace tessarin
