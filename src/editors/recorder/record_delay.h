#pragma once

#include <cstdint>

namespace tessarin {

inline constexpr std::uint32_t kUnrecordedDelay = 50;  // ms
// The press put in front of a key that arrives as a single event.
inline constexpr std::uint32_t kSingleEventPressDelay = 2;  // ms

// The delay a recorded event keeps: the measured one with the record-delay flag 1, 50 ms with
// 0, none with any other flag.
constexpr std::uint32_t RecordedDelay(int recordDelayFlag, std::uint32_t measured) {
    return recordDelayFlag == 1 ? measured : recordDelayFlag == 0 ? kUnrecordedDelay : 0;
}

}  // namespace tessarin
