#pragma once

#include "device/events/device_events.h"
#include "pellix/include/pellix.h"

namespace tessarin {

// The device library's callback for the 'CONS' and 'CTRL' standing reads and the 'DEL' status
// write; runs on the library's threads and returns 1 always. A 'CTRL' answer goes to the
// transfer that waits for it (dropped when none waits; cut to the transfer's buffer); a
// 'CONS' code and a change of the set of keyboards go to the installed DeviceEvents. Every
// other event is ignored.
//
// The library delivers control answers on a thread of their own, and on that thread this
// callback only hands the answer over or queues a presence worker: it never waits for the
// window, so a window thread inside a transfer always gets its answer.
int OnDeviceRequest(RequestEvent* event);

// Makes `events` the receiver of OnDeviceRequest's codes and changes; null for none (control
// answers are still delivered). Waits until callbacks that still use the previous receiver
// have returned; not to be called from one of them.
void InstallDeviceEvents(DeviceEvents* events);
// The same with null, when `events` is the receiver.
void UninstallDeviceEvents(const DeviceEvents* events);

}  // namespace tessarin
