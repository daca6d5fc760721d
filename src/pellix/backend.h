#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "pellix/collection.h"

namespace tessarin::pellix {

struct Keyboard {
    std::string identity;            // stable while the keyboard stays plugged in
    CollectionMask collections = 0;  // the collections the library can reach on it
    // Changes whenever the keyboard is reached anew (a node opened again after an unplug and
    // replug that kept its identity), when its kept state may be lost.
    std::uint32_t attachment = 0;
    bool operator==(const Keyboard&) const = default;
};

// What a backend tells the library, from the backend's own threads and never while it holds
// a lock of its own (the library may call Write from inside).
class DeviceEvents {
  public:
    virtual ~DeviceEvents() = default;
    // One input report of `collection`: the bytes to hand over and the report's id (0 when
    // the device does not number its reports).
    virtual void OnInputReport(Collection collection, std::span<const std::uint8_t> data,
                               std::uint8_t reportId) = 0;
    // The keyboards now present, in a stable order (the first is the one written to).
    virtual void OnKeyboardsChanged(const std::vector<Keyboard>& keyboards) = 0;
    // The system has resumed from suspend: the keyboards may have lost their state.
    virtual void OnResume() = 0;
};

// One way to reach keyboards: hidraw nodes or the simulator.
class Backend {
  public:
    virtual ~Backend() = default;
    // Reports the keyboards present now and starts the backend's threads. False when the
    // backend cannot work at all.
    virtual bool Start() = 0;
    // Sends data to `collection` of the first keyboard that has it: 1 sent, 0 no keyboard,
    // a negative PELLIX_ERROR_* code on failure.
    virtual int Write(Collection collection, std::span<const std::uint8_t> data) = 0;
    // Stops and joins the backend's threads; no DeviceEvents call follows.
    virtual void Stop() = 0;
};

}  // namespace tessarin::pellix
