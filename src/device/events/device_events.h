#pragma once

#include <atomic>
#include <cstdint>

#include "device/events/main_window_port.h"
#include "device/events/serial_worker.h"

namespace tessarin {

// The device side's reactions to the keyboard and the workers they start, for one window.
//
// Presence workers run on one thread of their own, one after the other in the order of the
// changes, so a worker always starts from the count the previous one stored; a burst of
// changes queues up and never runs two workers at once. Their transfers go through the
// transport's gate like every other thread's (never inside another thread's session), and the
// default key table they read is swapped in whole under its own lock. Indicator workers run
// the same way on a second thread, so the icon follows the codes in their order.
class DeviceEvents {
  public:
    explicit DeviceEvents(MainWindowPort& window) : window_(window) {}
    ~DeviceEvents();
    DeviceEvents(const DeviceEvents&) = delete;
    DeviceEvents& operator=(const DeviceEvents&) = delete;

    // At start-up: a presence worker for the keyboards connected now. With none connected the
    // window will not open itself when one comes.
    void StartWithConnectedKeyboards();

    // Queues a presence worker for `count` keyboards; returns at once.
    void StartPresenceWorker(int count);

    // Reacts to a code of the consumer collection; on the library's consumer thread. The bank
    // toggle waits for the window there; the other reactions return at once.
    void ReactToConsumerCode(std::uint16_t code);

    // Returns once every worker started before has ended.
    void WaitForWorkers();

    // Ends the workers for shut-down: the running presence worker stops at its wait for the
    // ready window or before its next step, queued workers are dropped, and later events are
    // ignored. Not from a worker. Stop joins a worker that may be waiting for the window, so
    // on the window's thread it comes after the window's waiting calls return at once.
    void Stop();

  private:
    MainWindowPort& window_;
    std::atomic<bool> stopped_{false};
    SerialWorker presence_;
    SerialWorker indicator_;
};

}  // namespace tessarin
