#include "pellix/event_dispatcher.h"

#include <cstring>

#include "pellix/selector.h"

namespace tessarin::pellix {

namespace {

thread_local bool tOnDeliveryThread = false;

void Call(const PendingEvent& event, const Request& target) {
    const std::uint8_t* data = event.kind == PELLIX_EVENT_DATA ? event.data.data() : nullptr;
    ReadRecord record{};
    record.selector = SelectorOf(event.collection);
    record.tag = target.tag;
    record.length = event.count;
    record.reportId = event.reportId;
    std::memcpy(record.dataAddress, &data, sizeof data);
    RequestInfo info{
        .tag = target.tag,
        .count = event.count,
        .data = data,
        .record = event.kind == PELLIX_EVENT_DATA ? &record : nullptr,
        .requestNumber = target.number,
        .unitId = target.unitId,
    };
    RequestEvent request{.kind = event.kind, .reserved = 0, .info = &info};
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
        lane.thread = std::thread([this, &lane] { Run(lane); });
    }
}

void EventDispatcher::Post(PendingEvent event) {
    Lane& lane = lanes_[IndexOf(event.collection)];
    {
        std::lock_guard guard(lane.lock);
        if (!lane.running) {
            return;
        }
        if (lane.queue.size() >= kMaxQueued) {
            lane.queue.pop_front();
        }
        lane.queue.push_back(std::move(event));
    }
    lane.wake.notify_one();
}

void EventDispatcher::Stop() {
    for (Lane& lane : lanes_) {
        {
            std::lock_guard guard(lane.lock);
            lane.running = false;
            lane.queue.clear();
        }
        lane.wake.notify_one();
    }
    for (Lane& lane : lanes_) {
        if (lane.thread.joinable()) {
            lane.thread.join();
        }
    }
}

bool EventDispatcher::OnDeliveryThread() {
    return tOnDeliveryThread;
}

void EventDispatcher::Run(Lane& lane) {
    tOnDeliveryThread = true;
    for (;;) {
        PendingEvent event;
        {
            std::unique_lock guard(lane.lock);
            lane.wake.wait(guard, [&] { return !lane.running || !lane.queue.empty(); });
            if (!lane.running) {
                return;
            }
            event = std::move(lane.queue.front());
            lane.queue.pop_front();
        }
        Deliver(event);
    }
}

void EventDispatcher::Deliver(const PendingEvent& event) const {
    for (const Request& target : event.targets) {
        if (registry_.Holds(target.number)) {
            Call(event, target);
        }
    }
}

}  // namespace tessarin::pellix
