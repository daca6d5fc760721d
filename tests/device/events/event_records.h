#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "pellix/include/pellix.h"

namespace tessarin::testing {

// A RequestEvent with its RequestInfo and ReadRecord, written byte by byte at the offsets the
// library documents: event kind at 0 and info pointer at 8; info tag at 0, count at 4, data
// pointer at 8 and record pointer at 16; record data pointer at 28.
class EventRecords {
  public:
    // A data event: `controlBytes` behind the info's data pointer; `recordBytes`, when not
    // empty, behind the record's data pointer (the record pointer is null otherwise).
    EventRecords(std::uint32_t kind, std::uint32_t tag, std::uint32_t count,
                 std::vector<std::uint8_t> controlBytes, std::vector<std::uint8_t> recordBytes);

    static EventRecords Consumer(std::uint16_t code);
    static EventRecords Control(std::vector<std::uint8_t> bytes);
    static EventRecords KeyboardsChanged(std::uint32_t tag, std::uint32_t count);

    EventRecords(const EventRecords&) = delete;
    EventRecords& operator=(const EventRecords&) = delete;
    EventRecords(EventRecords&&) = delete;

    RequestEvent* event();

  private:
    alignas(8) std::array<std::uint8_t, 16> event_{};
    alignas(8) std::array<std::uint8_t, 32> info_{};
    alignas(8) std::array<std::uint8_t, 36> record_{};
    std::vector<std::uint8_t> controlBytes_;
    std::vector<std::uint8_t> recordBytes_;
};

}  // namespace tessarin::testing
