#pragma once

#include <array>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

#include "pellix/collection.h"
#include "pellix/request_registry.h"

namespace tessarin::pellix {

// An event on its way to the requests that were registered when it happened.
struct PendingEvent {
    std::uint32_t kind = PELLIX_EVENT_DATA;
    Collection collection = Collection::Control;
    std::uint32_t count = 0;  // kind 0: keyboards present
    std::uint8_t reportId = 0;
    std::vector<std::uint8_t> data;
    std::vector<RequestTarget> targets;
};

// Runs the callbacks: one thread per collection, each with its own queue, so a callback that
// waits holds up only the later events of its own collection. A queue keeps at most
// kMaxQueued events and drops its oldest beyond that. A lane with nothing queued or running
// can instead run an event's callbacks on the thread that brings it (DeliverOrPost), which
// saves a thread switch for every answer that a transfer waits for.
class EventDispatcher {
  public:
    static constexpr std::size_t kMaxQueued = 1024;

    explicit EventDispatcher(const RequestRegistry& registry);
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    void Start();
    void Post(PendingEvent event);
    // Runs the callbacks of a data event here when its lane is idle, in order with everything
    // posted before; else queues a copy. `targets` are the requests registered now.
    void DeliverOrPost(Collection collection, std::span<const std::uint8_t> data,
                       std::uint8_t reportId, std::span<const RequestTarget> targets);
    // Drops what is queued, waits for running callbacks to return and joins the threads.
    void Stop();

    // True on a thread that runs callbacks.
    static bool OnDeliveryThread();

  private:
    struct Lane {
        std::mutex lock;
        std::condition_variable wake;
        std::deque<PendingEvent> queue;
        bool running = false;
        bool delivering = false;  // a thread runs this lane's callbacks
        std::thread thread;
    };

    void StartLaneThread(Lane& lane);
    void Run(Lane& lane);
    void Deliver(std::uint32_t kind, Collection collection, std::uint32_t count,
                 std::uint8_t reportId, const std::uint8_t* data,
                 std::span<const RequestTarget> targets) const;

    const RequestRegistry& registry_;
    std::array<Lane, kCollectionCount> lanes_;
};

}  // namespace tessarin::pellix
