/*
 * Follows the event to its info and from there to the optional record, reading each field as raw
 * bytes at its offset. A null event or info ends the reading; a null record only leaves the
 * consumer data null.
 */
#include "device/events/device_request_view.h"

#include <cstring>

namespace tessarin {
namespace {

// Copying bytes works at an offset that does not suit the type's alignment, such as the pointer at
// 28, where a direct load would be undefined. T must be trivially copyable.
template <typename T>
T ReadField(const void* record, std::size_t offset) {
    T value;
    std::memcpy(&value, static_cast<const std::uint8_t*>(record) + offset, sizeof value);
    return value;
}

}  // namespace

std::optional<DeviceRequestView> ReadDeviceRequest(const RequestEvent* event) {
    if (event == nullptr) {
        return std::nullopt;
    }
    const auto* info = ReadField<const std::uint8_t*>(event, kEventInfoOffset);
    if (info == nullptr) {
        return std::nullopt;
    }
    DeviceRequestView view;
    view.kind = ReadField<std::uint32_t>(event, kEventKindOffset);
    view.tag = ReadField<std::uint32_t>(info, kInfoTagOffset);
    view.count = ReadField<std::uint32_t>(info, kInfoCountOffset);
    view.controlData = ReadField<const std::uint8_t*>(info, kInfoControlDataOffset);
    const auto* record = ReadField<const std::uint8_t*>(info, kInfoRecordOffset);
    if (record != nullptr) {
        view.consumerData = ReadField<const std::uint8_t*>(record, kRecordDataOffset);
    }
    return view;
}

}  // namespace tessarin
