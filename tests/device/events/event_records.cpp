/*
 * Lays out an event as raw bytes and hands it out as a RequestEvent pointer. The event points to
 * the info, the info to the control bytes and the record, and the record to the record bytes. All
 * of that memory belongs to the EventRecords object, so it must outlive every use of the event.
 */
#include "device/events/event_records.h"

#include <cstring>

#include "common/byte_order.h"

namespace tessarin::testing {
namespace {

void WritePointer(std::uint8_t* at, const void* pointer) {
    // Copied bytewise because the record's pointer sits at offset 28, which is not a multiple of
    // 8.
    std::memcpy(at, &pointer, sizeof pointer);
}

}  // namespace

EventRecords::EventRecords(std::uint32_t kind, std::uint32_t tag, std::uint32_t count,
                           std::vector<std::uint8_t> controlBytes,
                           std::vector<std::uint8_t> recordBytes)
    : controlBytes_(std::move(controlBytes)), recordBytes_(std::move(recordBytes)) {
    // The vectors are already moved into the members here, so the stored addresses are those of
    // the members' own data.
    WriteU32(event_.data(), kind);
    WritePointer(event_.data() + 8, info_.data());
    WriteU32(info_.data(), tag);
    WriteU32(info_.data() + 4, count);
    WritePointer(info_.data() + 8, controlBytes_.empty() ? nullptr : controlBytes_.data());
    if (!recordBytes_.empty()) {
        WritePointer(info_.data() + 16, record_.data());
        WritePointer(record_.data() + 28, recordBytes_.data());
    }
}

EventRecords EventRecords::Consumer(std::uint16_t code) {
    // The info's data pointer shows another code: the consumer code is the record's.
    return EventRecords(PELLIX_EVENT_DATA, 0x434F4E53, 2, {0x03, 0x18},
                        {static_cast<std::uint8_t>(code), static_cast<std::uint8_t>(code >> 8)});
}

EventRecords EventRecords::Control(std::vector<std::uint8_t> bytes) {
    // Taken before the call, as the move of bytes may come first among the arguments.
    const auto count = static_cast<std::uint32_t>(bytes.size());
    return EventRecords(PELLIX_EVENT_DATA, 0x4354524C, count, std::move(bytes), {});
}

EventRecords EventRecords::KeyboardsChanged(std::uint32_t tag, std::uint32_t count) {
    return EventRecords(PELLIX_EVENT_KEYBOARDS_CHANGED, tag, count, {}, {});
}

RequestEvent* EventRecords::event() {
    return reinterpret_cast<RequestEvent*>(event_.data());
}

}  // namespace tessarin::testing
