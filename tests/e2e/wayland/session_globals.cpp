/*
 * Connects to the compositor and collects the objects an input tool needs: a seat, an output with
 * its size and scale, and the manager whose interface the caller names. ConnectSession starts the
 * registry, and the handlers fill the caller's SessionGlobals while its roundtrips dispatch
 * events. DisconnectSession gives everything back and also accepts a partly filled session.
 */
#include "session_globals.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace tessarin::wayland_input {
namespace {

// An output may announce several modes; those not flagged as current are skipped.
void OnOutputMode(void* data, wl_output*, uint32_t flags, int32_t width, int32_t height, int32_t) {
    auto* globals = static_cast<SessionGlobals*>(data);
    if ((flags & WL_OUTPUT_MODE_CURRENT) != 0) {
        globals->outputWidth = width;
        globals->outputHeight = height;
    }
}

void OnOutputScale(void* data, wl_output*, int32_t factor) {
    // A factor of 0 or less is stored as 1.
    static_cast<SessionGlobals*>(data)->outputScale = std::max(factor, 1);
}

// Every event of the versions libwayland knows is handled; only the mode and scale are read.
wl_output_listener MakeOutputListener() {
    wl_output_listener listener{};
    listener.geometry = [](void*, wl_output*, int32_t, int32_t, int32_t, int32_t, int32_t,
                           const char*, const char*, int32_t) {};
    listener.mode = OnOutputMode;
    listener.done = [](void*, wl_output*) {};
    listener.scale = OnOutputScale;
    return listener;
}
// libwayland keeps the pointer to a listener rather than a copy, so the table has to outlive the
// output.
const wl_output_listener kOutputListener = MakeOutputListener();

void OnGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface,
              uint32_t version) {
    auto* globals = static_cast<SessionGlobals*>(data);
    // The null checks keep the first seat, output and manager when the compositor offers several.
    if (std::strcmp(interface, wl_seat_interface.name) == 0 && globals->seat == nullptr) {
        globals->seat = static_cast<wl_seat*>(
            wl_registry_bind(registry, name, &wl_seat_interface, std::min<uint32_t>(version, 1)));
    } else if (std::strcmp(interface, wl_output_interface.name) == 0 &&
               globals->output == nullptr) {
        // A bind may not ask for more than the offered version. Scale events exist from version 2
        // on, so with a version 1 output the scale keeps its initial value.
        globals->output = static_cast<wl_output*>(
            wl_registry_bind(registry, name, &wl_output_interface, std::min<uint32_t>(version, 2)));
        wl_output_add_listener(globals->output, &kOutputListener, globals);
    } else if (std::strcmp(interface, globals->managerInterface->name) == 0 &&
               globals->manager == nullptr) {
        globals->manager = wl_registry_bind(registry, name, globals->managerInterface, 1);
    }
}

void OnGlobalRemove(void*, wl_registry*, uint32_t) {}

const wl_registry_listener kRegistryListener = {OnGlobal, OnGlobalRemove};

}  // namespace

// On failure, whatever was opened stays in globals for DisconnectSession to release. A missing
// output is not a failure, unlike a missing manager or seat.
bool ConnectSession(const wl_interface& managerInterface, SessionGlobals& globals,
                    std::string& reason) {
    // Set before any event is dispatched, because OnGlobal compares names with it.
    globals.managerInterface = &managerInterface;
    globals.display = wl_display_connect(nullptr);
    if (globals.display == nullptr) {
        reason = "no Wayland display (WAYLAND_DISPLAY, XDG_RUNTIME_DIR)";
        return false;
    }
    globals.registry = wl_display_get_registry(globals.display);
    // The handlers keep this address, so globals must not move while the session is connected.
    wl_registry_add_listener(globals.registry, &kRegistryListener, &globals);
    // The globals, then the events of the bound output.
    if (wl_display_roundtrip(globals.display) < 0 || wl_display_roundtrip(globals.display) < 0) {
        reason = "the connection to the compositor failed";
        return false;
    }
    if (globals.manager == nullptr) {
        reason = std::string("the compositor does not offer ") + managerInterface.name;
        return false;
    }
    if (globals.seat == nullptr) {
        reason = "the compositor offers no seat";
        return false;
    }
    return true;
}

void DisconnectSession(SessionGlobals& globals) {
    if (globals.display == nullptr) {
        return;
    }
    if (globals.output != nullptr) {
        wl_output_destroy(globals.output);
    }
    if (globals.seat != nullptr) {
        wl_seat_destroy(globals.seat);
    }
    if (globals.manager != nullptr) {
        // The manager's type is known only to the caller, so it is destroyed as a plain proxy,
        // which sends no request.
        wl_proxy_destroy(static_cast<wl_proxy*>(globals.manager));
    }
    wl_registry_destroy(globals.registry);
    // Lets the compositor process requests still queued before the connection closes.
    wl_display_roundtrip(globals.display);
    wl_display_disconnect(globals.display);
    // Clears the display pointer too, so a second call returns at once.
    globals = {};
}

}  // namespace tessarin::wayland_input
