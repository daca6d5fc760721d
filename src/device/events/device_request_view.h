#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "pellix/include/pellix.h"

namespace tessarin {

// The offsets of the fields read from the library's event records.
inline constexpr std::size_t kEventKindOffset = 0;        // RequestEvent: u32 kind
inline constexpr std::size_t kEventInfoOffset = 8;        // RequestEvent: RequestInfo pointer
inline constexpr std::size_t kInfoTagOffset = 0;          // RequestInfo: u32 tag
inline constexpr std::size_t kInfoCountOffset = 4;        // RequestInfo: u32 count
inline constexpr std::size_t kInfoControlDataOffset = 8;  // RequestInfo: bytes of a 'CTRL' read
inline constexpr std::size_t kInfoRecordOffset = 16;      // RequestInfo: ReadRecord pointer
inline constexpr std::size_t kRecordDataOffset = 28;      // ReadRecord: bytes of a 'CONS' read

// What the device events read of one event.
struct DeviceRequestView {
    std::uint32_t kind = 0;
    std::uint32_t tag = 0;
    std::uint32_t count = 0;
    const std::uint8_t* controlData = nullptr;
    const std::uint8_t* consumerData = nullptr;  // null when the event carries no record
};

// Reads the fields at their offsets, pointers through memcpy; nothing for a null event or info.
std::optional<DeviceRequestView> ReadDeviceRequest(const RequestEvent* event);

}  // namespace tessarin
