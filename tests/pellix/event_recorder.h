#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "pellix.h"

namespace tessarin::testing {

inline constexpr std::uint32_t kTagCons = 0x434F4E53;  // 'CONS'
inline constexpr std::uint32_t kTagCtrl = 0x4354524C;  // 'CTRL'
inline constexpr std::uint32_t kTagDel = 0x004C4544;   // 'DEL'

// An event as a caller of the library sees it, read from the records' byte offsets.
struct RecordedEvent {
    std::uint32_t kind = 0;
    std::uint32_t tag = 0;
    std::uint32_t count = 0;
    std::uint32_t requestNumber = 0;
    std::uint32_t unitId = 0;
    bool hasData = false;
    std::vector<std::uint8_t> data;  // through RequestInfo offset 8
    bool hasRecord = false;
    std::vector<std::uint8_t> recordData;  // through RequestInfo offset 16, then offset 28
    std::uint16_t recordUsagePage = 0;
    std::uint32_t recordReportId = 0;
    std::thread::id thread;
};

// What the callbacks below have seen, process-wide (callbacks are plain functions).
class EventRecorder {
  public:
    static EventRecorder& Instance();

    void Reset();
    void Add(RecordedEvent event);
    // The events of `tag` and `kind` once there are at least `count` of them (waits up to 10 s).
    std::vector<RecordedEvent> WaitFor(std::uint32_t tag, std::uint32_t kind, std::size_t count);
    std::vector<RecordedEvent> Seen(std::uint32_t tag, std::uint32_t kind);
    // Every event of `tag`, of any kind, in the order the callbacks ran.
    std::vector<RecordedEvent> SeenOfTag(std::uint32_t tag);

    // The gate that HoldingCallback waits at (at most 10 s).
    void OpenGate();
    bool WaitUntilHeld();  // true once HoldingCallback is waiting at the gate
    void Hold();

  private:
    std::mutex lock_;
    std::condition_variable changed_;
    std::vector<RecordedEvent> events_;
    bool gateOpen_ = false;
    bool held_ = false;
};

// Records the event and returns 1.
int RecordingCallback(RequestEvent* event);
// Records the event, then waits at the recorder's gate (a consumer callback that waits).
int HoldingCallback(RequestEvent* event);

}  // namespace tessarin::testing
