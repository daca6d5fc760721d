/*
 * Sorts the device library's events by kind and tag. A control answer goes straight to the waiting
 * transfer, while consumer codes and keyboard changes go to the installed DeviceEvents. Callbacks
 * count themselves in and out under a lock but use the receiver outside it. Replacing or removing
 * the receiver clears the pointer first and then waits for that count to reach zero.
 */
#include "device/events/on_device_request.h"

#include <algorithm>
#include <array>
#include <climits>
#include <condition_variable>
#include <mutex>

#include "common/byte_order.h"
#include "device/events/device_request_view.h"
#include "device/transport/request_tag.h"
#include "device/transport/send_and_wait.h"

namespace tessarin {
namespace {

constexpr std::uint32_t kConsumerCodeBytes = 2;

// The installed DeviceEvents and the callbacks using it.
struct EventsReceiver {
    std::mutex lock;
    std::condition_variable released;
    DeviceEvents* events = nullptr;
    int users = 0;
};

// Allocated once and not deleted, so a library thread that calls back while the process exits
// still finds a live mutex.
EventsReceiver& Receiver() {
    static EventsReceiver* receiver = new EventsReceiver();
    return *receiver;
}

// Runs `use` without holding the lock, so a slow handler blocks neither other callbacks nor their
// counting. The raised user count is what keeps the receiver in place meanwhile.
template <typename Use>
void WithDeviceEvents(Use use) {
    EventsReceiver& receiver = Receiver();
    DeviceEvents* events = nullptr;
    {
        std::lock_guard hold(receiver.lock);
        if (receiver.events == nullptr) {
            return;
        }
        events = receiver.events;
        ++receiver.users;
    }
    use(*events);
    {
        std::lock_guard hold(receiver.lock);
        --receiver.users;
    }
    receiver.released.notify_all();
}

void HandOverAnswer(const DeviceRequestView& view) {
    if (view.controlData != nullptr) {
        DeliverControlAnswer(view.controlData, view.count);
    }
}

void ReactToCode(const DeviceRequestView& view) {
    if (view.consumerData == nullptr || view.count < kConsumerCodeBytes) {
        return;
    }
    const std::uint16_t code = ReadU16(view.consumerData);
    WithDeviceEvents([code](DeviceEvents& events) { events.ReactToConsumerCode(code); });
}

void FollowKeyboards(const DeviceRequestView& view) {
    // Without the clamp a count above INT_MAX would turn negative as an int; 0x80000000 becomes
    // 2147483647.
    const int count = static_cast<int>(std::min<std::uint32_t>(view.count, INT_MAX));
    WithDeviceEvents([count](DeviceEvents& events) { events.StartPresenceWorker(count); });
}

struct EventRoute {
    std::uint32_t kind;
    std::uint32_t tag;
    void (*handle)(const DeviceRequestView&);
};

constexpr std::array kEventRoutes{
    EventRoute{PELLIX_EVENT_DATA, kTagControl, &HandOverAnswer},
    EventRoute{PELLIX_EVENT_DATA, kTagConsumer, &ReactToCode},
    EventRoute{PELLIX_EVENT_KEYBOARDS_CHANGED, kTagControl, &FollowKeyboards},
};

}  // namespace

int OnDeviceRequest(RequestEvent* event) {
    const std::optional<DeviceRequestView> view = ReadDeviceRequest(event);
    if (!view) {
        return 1;
    }
    const auto route = std::ranges::find_if(kEventRoutes, [&](const EventRoute& candidate) {
        return candidate.kind == view->kind && candidate.tag == view->tag;
    });
    if (route != kEventRoutes.end()) {
        route->handle(*view);
    }
    return 1;
}

void InstallDeviceEvents(DeviceEvents* events) {
    EventsReceiver& receiver = Receiver();
    std::unique_lock hold(receiver.lock);
    // Clearing before the wait turns new callbacks away, so the user count can fall to zero.
    // Events that need a receiver are dropped until the new one is set.
    receiver.events = nullptr;
    receiver.released.wait(hold, [&] { return receiver.users == 0; });
    receiver.events = events;
}

void UninstallDeviceEvents(const DeviceEvents* events) {
    EventsReceiver& receiver = Receiver();
    std::unique_lock hold(receiver.lock);
    // A receiver that has been replaced must not remove its successor.
    if (receiver.events != events) {
        return;
    }
    receiver.events = nullptr;
    receiver.released.wait(hold, [&] { return receiver.users == 0; });
}

}  // namespace tessarin
