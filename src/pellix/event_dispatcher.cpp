/*
 * Delivers events to request callbacks through one lane per collection, in which one thread at a
 * time runs callbacks. Post queues an event for the lane's own thread, while DeliverOrPost runs
 * the callbacks on the calling thread if the lane is idle. Both ways end in Deliver, which asks
 * the registry about a target just before calling it. Start has to come first, because a lane that
 * is not running drops what it is given. Threads that run callbacks are marked in a table shared
 * by the whole process.
 */
#include "pellix/event_dispatcher.h"

#include <array>
#include <atomic>
#include <cstring>
#include <thread>

#include "pellix/selector.h"

namespace tessarin::pellix {

namespace {

// The threads that run callbacks now. Thread-local storage is not used here: in a library
// loaded with dlopen it breaks LeakSanitizer's check at exit. A reading thread per keyboard
// interface and a thread per lane fit many times over.
constexpr std::size_t kDeliverySlots = 32;
// A default-constructed id belongs to no running thread, so it marks a free slot.
std::array<std::atomic<std::thread::id>, kDeliverySlots> deliveryThreads{};

// A thread looks for its own id, which only that thread stores and clears, so the scan gives it a
// steady answer without a lock.
bool IsDeliveryThread(std::thread::id id) {
    for (const std::atomic<std::thread::id>& slot : deliveryThreads) {
        if (slot.load(std::memory_order_acquire) == id) {
            return true;
        }
    }
    return false;
}

// Marks the calling thread as one that runs callbacks while the scope lives; a thread marked
// already stays marked.
class DeliveryScope {
  public:
    DeliveryScope() {
        const std::thread::id self = std::this_thread::get_id();
        // With slot_ left null, an inner scope's destructor does not clear the mark that the outer
        // scope still needs.
        if (IsDeliveryThread(self)) {
            return;
        }
        for (std::atomic<std::thread::id>& slot : deliveryThreads) {
            // A failed exchange overwrites `free` with the id found in the slot, so it has to be
            // made anew for the next one.
            std::thread::id free{};
            if (slot.compare_exchange_strong(free, self, std::memory_order_acq_rel)) {
                slot_ = &slot;
                return;
            }
        }
    }
    ~DeliveryScope() {
        if (slot_ != nullptr) {
            slot_->store(std::thread::id{}, std::memory_order_release);
        }
    }
    DeliveryScope(const DeliveryScope&) = delete;
    DeliveryScope& operator=(const DeliveryScope&) = delete;

  private:
    std::atomic<std::thread::id>* slot_ = nullptr;
};

void Call(std::uint32_t kind, Collection collection, std::uint32_t count, std::uint8_t reportId,
          const std::uint8_t* data, const RequestTarget& target) {
    if (kind != PELLIX_EVENT_DATA) {
        data = nullptr;
    }
    ReadRecord record{};
    record.selector = SelectorOf(collection);
    record.tag = target.tag;
    record.length = count;
    record.reportId = reportId;
    // Copies the pointer itself, not the bytes it points to.
    std::memcpy(record.dataAddress, &data, sizeof data);
    RequestInfo info{
        .tag = target.tag,
        .count = count,
        .data = data,
        .record = kind == PELLIX_EVENT_DATA ? &record : nullptr,
        .requestNumber = target.number,
        .unitId = target.unitId,
    };
    RequestEvent request{.kind = kind, .reserved = 0, .info = &info};
    // The request, its info and the record live on this stack frame, so the callback may use them
    // only until it returns.
    target.callback(&request);
}

}  // namespace

EventDispatcher::EventDispatcher(const RequestRegistry& registry) : registry_(registry) {}

EventDispatcher::~EventDispatcher() {
    Stop();
}

void EventDispatcher::Start() {
    for (Lane& lane : lanes_) {
        std::lock_guard guard(lane.lock);
        lane.running = true;
    }
}

// Under the lane's lock, with an event just queued: a lane's thread starts with its first
// queued event, so a run that never queues one (the tool's: answers run on the reading thread)
// never pays for it.
void EventDispatcher::StartLaneThread(Lane& lane) {
    // The new thread first waits for the lane's lock, which the caller still holds. After Stop has
    // moved the old thread out, this test lets a restarted lane create another.
    if (!lane.thread.joinable()) {
        lane.thread = std::thread([this, &lane] { Run(lane); });
    }
}

void EventDispatcher::Post(PendingEvent event) {
    Lane& lane = lanes_[IndexOf(event.collection)];
    {
        std::lock_guard guard(lane.lock);
        // Tested under the lock that Stop takes, so no event is queued and no thread started once
        // Stop has closed the lane.
        if (!lane.running) {
            return;
        }
        // Room is made before the push, so a queue of 1024 stays at 1024 and loses its oldest
        // event.
        if (lane.queue.size() >= kMaxQueued) {
            lane.queue.pop_front();
        }
        lane.queue.push_back(std::move(event));
        StartLaneThread(lane);
    }
    lane.wake.notify_one();
}

void EventDispatcher::DeliverOrPost(Collection collection, std::span<const std::uint8_t> data,
                                    std::uint8_t reportId, std::span<const RequestTarget> targets) {
    Lane& lane = lanes_[IndexOf(collection)];
    const auto count = static_cast<std::uint32_t>(data.size());
    {
        std::lock_guard guard(lane.lock);
        if (!lane.running) {
            return;
        }
        // Running the callbacks here would overtake events already waiting. A callback that brings
        // an event to its own lane also finds `delivering` set, so the event is queued instead of
        // nesting.
        if (lane.delivering || !lane.queue.empty()) {
            if (lane.queue.size() >= kMaxQueued) {
                lane.queue.pop_front();
            }
            // The spans belong to the caller and may end with this call, so a queued event needs
            // its own copies.
            lane.queue.push_back(PendingEvent{.kind = PELLIX_EVENT_DATA,
                                              .collection = collection,
                                              .count = count,
                                              .reportId = reportId,
                                              .data = {data.begin(), data.end()},
                                              .targets = {targets.begin(), targets.end()}});
            StartLaneThread(lane);
            return;
        }
        // Claims the lane before the lock is released: its thread waits while this is set, and
        // callbacks can still post.
        lane.delivering = true;
    }
    {
        DeliveryScope scope;
        Deliver(PELLIX_EVENT_DATA, collection, count, reportId, data.data(), targets);
    }
    bool queued;
    {
        std::lock_guard guard(lane.lock);
        lane.delivering = false;
        queued = !lane.queue.empty();
    }
    // Wake-ups sent during the delivery found the lane busy and had no effect, so its thread must
    // be woken again for what was queued meanwhile.
    if (queued) {
        lane.wake.notify_one();
    }
}

// Tells all lanes to stop before joining any, so they wind down together. A lane's own thread must
// not call this, as it cannot join itself.
void EventDispatcher::Stop() {
    std::array<std::thread, kCollectionCount> threads;
    for (std::size_t i = 0; i < lanes_.size(); ++i) {
        Lane& lane = lanes_[i];
        {
            std::lock_guard guard(lane.lock);
            lane.running = false;
            lane.queue.clear();
            // Moved out so that the join happens without the lock, which Run needs in order to
            // return.
            threads[i] = std::move(lane.thread);
        }
        lane.wake.notify_one();
    }
    for (std::thread& thread : threads) {
        if (thread.joinable()) {
            thread.join();
        }
    }
}

bool EventDispatcher::OnDeliveryThread() {
    return IsDeliveryThread(std::this_thread::get_id());
}

void EventDispatcher::Run(Lane& lane) {
    const DeliveryScope scope;  // for the thread's life
    std::unique_lock guard(lane.lock);
    for (;;) {
        lane.wake.wait(guard,
                       [&] { return !lane.running || (!lane.queue.empty() && !lane.delivering); });
        if (!lane.running) {
            return;
        }
        // Taken out of the queue before unlocking, because Post may change the queue while the
        // callbacks run.
        PendingEvent event = std::move(lane.queue.front());
        lane.queue.pop_front();
        lane.delivering = true;
        guard.unlock();
        Deliver(event.kind, event.collection, event.count, event.reportId, event.data.data(),
                event.targets);
        guard.lock();
        lane.delivering = false;
    }
}

void EventDispatcher::Deliver(std::uint32_t kind, Collection collection, std::uint32_t count,
                              std::uint8_t reportId, const std::uint8_t* data,
                              std::span<const RequestTarget> targets) const {
    for (const RequestTarget& target : targets) {
        // Asked again for each target, so a request deleted while the event was queued, or by an
        // earlier callback, is skipped.
        if (registry_.Holds(target.number)) {
            Call(kind, collection, count, reportId, data, target);
        }
    }
}

}  // namespace tessarin::pellix
