/*
 * Counts how written reports fare and lets a caller wait for a keyboard. WatchReportWrites
 * installs a copy of the bound function table whose single-report write passes through a counter,
 * while ToolDeviceCallback compares control answers with the command last written. Both meet in
 * one process-wide Watch: the tallies are atomics, the count of keyboard changes is kept under a
 * mutex. Binding has to come before WatchReportWrites, and a tally covers what happened since
 * ResetTransferTally.
 */
#include "cli/transfer_watch.h"

#include <atomic>
#include <condition_variable>
#include <mutex>

#include "device/binding/pellix_api.h"
#include "device/events/device_request_view.h"
#include "device/events/on_device_request.h"
#include "device/transport/request_layer.h"
#include "device/transport/request_tag.h"

namespace tessarin::cli {
namespace {

// The command has the same offset in a written report and in its answer, which lets NoteAnswer
// match the two.
constexpr std::size_t kCommandByte = 3;
constexpr std::size_t kStatusByte = 7;
constexpr std::uint8_t kStatusFF = 0xFF;
constexpr std::uint8_t kStatusFE = 0xFE;

struct Watch {
    std::atomic<std::uint32_t> sent{0};
    std::atomic<std::uint32_t> notSent{0};
    std::atomic<std::uint32_t> fittingAnswers{0};
    std::atomic<std::uint32_t> refusingAnswers{0};
    std::atomic<std::uint8_t> lastCommand{0};

    std::mutex keyboardsLock;
    std::condition_variable keyboardsChanged;
    std::uint64_t changes = 0;

    PellixApi api;  // the bound table with the counting write in front
    PellixRequestDataFunction boundWriteOne = nullptr;
};

Watch& TheWatch() {
    // Never deleted, so a callback that arrives while the process is exiting still finds it alive.
    static Watch* watch = new Watch();
    return *watch;
}

int CountingWriteOne(const DeviceSelector* selector, RequestCallback callback, std::uint32_t tag,
                     const std::uint8_t* report, std::uint32_t length, std::uint32_t unitId,
                     std::uint32_t* cell) {
    Watch& watch = TheWatch();
    if (report != nullptr && length > kCommandByte) {
        // Stored before the write, because the answer can arrive on another thread before the
        // write returns.
        watch.lastCommand = report[kCommandByte];
    }
    const int result = watch.boundWriteOne(selector, callback, tag, report, length, unitId, cell);
    ++(result > 0 ? watch.sent : watch.notSent);
    return result;
}

// Counted before the answer is handed over, so the sender sees the count once it goes on.
void NoteAnswer(const std::uint8_t* data, std::uint32_t count) {
    Watch& watch = TheWatch();
    // The status is at index 7, so an answer needs at least 8 bytes to be counted.
    if (data == nullptr || count <= kStatusByte || data[kCommandByte] != watch.lastCommand) {
        return;
    }
    ++watch.fittingAnswers;
    if (data[kStatusByte] == kStatusFF || data[kStatusByte] == kStatusFE) {
        ++watch.refusingAnswers;
    }
}

void NoteKeyboardsChanged() {
    Watch& watch = TheWatch();
    {
        // The waiter tests the count under this lock, so an increment cannot slip in between its
        // test and its sleep.
        std::lock_guard hold(watch.keyboardsLock);
        ++watch.changes;
    }
    watch.keyboardsChanged.notify_all();
}

}  // namespace

int ToolDeviceCallback(RequestEvent* event) {
    if (const auto view = ReadDeviceRequest(event); view && view->tag == kTagControl) {
        if (view->kind == PELLIX_EVENT_DATA) {
            NoteAnswer(view->controlData, view->count);
        } else if (view->kind == PELLIX_EVENT_KEYBOARDS_CHANGED) {
            NoteKeyboardsChanged();
        }
    }
    return OnDeviceRequest(event);
}

void WatchReportWrites() {
    Watch& watch = TheWatch();
    // A second call would take CountingWriteOne for the bound write, which would then call itself
    // without end.
    if (watch.boundWriteOne != nullptr || DeviceApi().requestWriteOne == nullptr) {
        return;
    }
    watch.api = DeviceApi();
    watch.boundWriteOne = watch.api.requestWriteOne;
    watch.api.requestWriteOne = &CountingWriteOne;
    InstallDeviceApi(&watch.api);
}

void ResetTransferTally() {
    Watch& watch = TheWatch();
    // lastCommand is kept, so a late answer to a command sent before the reset still counts.
    watch.sent = 0;
    watch.notSent = 0;
    watch.fittingAnswers = 0;
    watch.refusingAnswers = 0;
}

TransferTally CurrentTransferTally() {
    const Watch& watch = TheWatch();
    return {.sent = watch.sent,
            .notSent = watch.notSent,
            .fittingAnswers = watch.fittingAnswers,
            .refusingAnswers = watch.refusingAnswers};
}

bool WaitForKeyboard(std::chrono::milliseconds limit) {
    using Clock = std::chrono::steady_clock;
    // A change can come between a count and the wait; a short slice looks again anyway.
    constexpr std::chrono::milliseconds kSlice{50};
    const Clock::time_point deadline = Clock::now() + limit;
    Watch& watch = TheWatch();
    for (;;) {
        std::uint64_t seen;
        {
            std::lock_guard hold(watch.keyboardsLock);
            // Read before the devices are counted: a change after this point makes the wait below
            // return at once.
            seen = watch.changes;
        }
        if (GetDeviceCount() > 0) {
            return true;
        }
        const Clock::time_point now = Clock::now();
        if (now >= deadline) {
            return false;
        }
        std::unique_lock hold(watch.keyboardsLock);
        // With a limit of 120 ms and no change, the waits end at about 50, 100 and 120 ms. A limit
        // of zero still counts the devices once.
        watch.keyboardsChanged.wait_until(hold, std::min(deadline, now + kSlice),
                                          [&] { return watch.changes != seen; });
    }
}

}  // namespace tessarin::cli
