/*
 * Turns each request the library hands to a callback into a RecordedEvent and keeps it in one
 * process-wide recorder. Callbacks add events under the lock and signal changed_, which wakes
 * tests blocked in WaitFor. The same lock and condition variable serve the gate that lets a test
 * keep a callback from returning. Events and gate state last until Reset, so a test that needs a
 * fresh start must call it first.
 */
#include "event_recorder.h"

#include <algorithm>
#include <iterator>

#include <chrono>
#include <cstring>

#include "common/byte_order.h"

namespace tessarin::testing {

namespace {

// Bounds each wait so that a missing event fails a test instead of hanging it.
constexpr auto kPatience = std::chrono::seconds(10);

// Copies the pointer bytewise because it may be unaligned: the record's data pointer is at offset
// 28, which is not a multiple of 8.
const std::uint8_t* PointerAt(const std::uint8_t* record, std::size_t offset) {
    const std::uint8_t* pointer = nullptr;
    std::memcpy(&pointer, record + offset, sizeof pointer);
    return pointer;
}

// Must run inside the callback: it stores the current thread's id and copies the payloads, so the
// result does not depend on the library's buffers afterwards.
RecordedEvent Read(const RequestEvent* request) {
    const auto* event = reinterpret_cast<const std::uint8_t*>(request);
    const std::uint8_t* info = PointerAt(event, 8);
    RecordedEvent recorded;
    recorded.kind = ReadU32(event);
    recorded.tag = ReadU32(info);
    recorded.count = ReadU32(info + 4);
    recorded.requestNumber = ReadU32(info + 24);
    recorded.unitId = ReadU32(info + 28);
    // A pointer that is set with a count of 0 still gives hasData, with empty data; only a null
    // pointer leaves it false.
    if (const std::uint8_t* data = PointerAt(info, 8)) {
        recorded.hasData = true;
        recorded.data.assign(data, data + recorded.count);
    }
    if (const std::uint8_t* record = PointerAt(info, 16)) {
        recorded.hasRecord = true;
        recorded.recordUsagePage = ReadU16(record + 8);
        recorded.recordReportId = ReadU32(record + 24);
        const std::uint8_t* data = PointerAt(record, 28);
        recorded.recordData.assign(data, data + ReadU32(record + 20));
    }
    recorded.thread = std::this_thread::get_id();
    return recorded;
}

}  // namespace

EventRecorder& EventRecorder::Instance() {
    static EventRecorder recorder;
    return recorder;
}

void EventRecorder::Reset() {
    std::lock_guard guard(lock_);
    events_.clear();
    gateOpen_ = false;
    held_ = false;
}

// The lock is released before the signal, so a woken waiter can take it at once.
void EventRecorder::Add(RecordedEvent event) {
    {
        std::lock_guard guard(lock_);
        events_.push_back(std::move(event));
    }
    changed_.notify_all();
}

std::vector<RecordedEvent> EventRecorder::WaitFor(std::uint32_t tag, std::uint32_t kind,
                                                  std::size_t count) {
    std::unique_lock guard(lock_);
    std::vector<RecordedEvent> found;
    // The predicate runs again at each wake-up, so found is rebuilt from nothing to avoid
    // duplicates. After a timeout it holds the fewer events that did arrive.
    changed_.wait_for(guard, kPatience, [&] {
        found.clear();
        for (const RecordedEvent& event : events_) {
            if (event.tag == tag && event.kind == kind) {
                found.push_back(event);
            }
        }
        return found.size() >= count;
    });
    return found;
}

std::vector<RecordedEvent> EventRecorder::Seen(std::uint32_t tag, std::uint32_t kind) {
    std::lock_guard guard(lock_);
    std::vector<RecordedEvent> found;
    for (const RecordedEvent& event : events_) {
        if (event.tag == tag && event.kind == kind) {
            found.push_back(event);
        }
    }
    return found;
}

std::vector<RecordedEvent> EventRecorder::SeenOfTag(std::uint32_t tag) {
    std::lock_guard guard(lock_);
    std::vector<RecordedEvent> found;
    std::copy_if(events_.begin(), events_.end(), std::back_inserter(found),
                 [tag](const RecordedEvent& event) { return event.tag == tag; });
    return found;
}

void EventRecorder::OpenGate() {
    {
        std::lock_guard guard(lock_);
        gateOpen_ = true;
    }
    changed_.notify_all();
}

bool EventRecorder::WaitUntilHeld() {
    std::unique_lock guard(lock_);
    return changed_.wait_for(guard, kPatience, [&] { return held_; });
}

// Both flags stay set until Reset: a gate opened earlier lets the callback straight through, and
// WaitUntilHeld stays true after the callback has left.
void EventRecorder::Hold() {
    std::unique_lock guard(lock_);
    held_ = true;
    changed_.notify_all();
    changed_.wait_for(guard, kPatience, [&] { return gateOpen_; });
}

int RecordingCallback(RequestEvent* event) {
    EventRecorder::Instance().Add(Read(event));
    return 1;
}

int HoldingCallback(RequestEvent* event) {
    // Recorded before holding, so a test can see the event while the callback is still blocked.
    EventRecorder::Instance().Add(Read(event));
    EventRecorder::Instance().Hold();
    return 1;
}

}  // namespace tessarin::testing
