#pragma once

#include <string>

#include <wayland-client.h>

namespace tessarin::wayland_input {

// What an input client needs of the compositor: the seat, the first output's size in the
// compositor's space, and the one manager it creates its device with.
struct SessionGlobals {
    wl_display* display = nullptr;
    wl_registry* registry = nullptr;
    wl_seat* seat = nullptr;
    wl_output* output = nullptr;
    int outputWidth = 0;
    int outputHeight = 0;
    int outputScale = 1;
    const wl_interface* managerInterface = nullptr;
    void* manager = nullptr;
};

// Connects to $WAYLAND_DISPLAY and binds the seat, the first output and the manager; false with
// the reason when one of them is not offered.
bool ConnectSession(const wl_interface& managerInterface, SessionGlobals& globals,
                    std::string& reason);
void DisconnectSession(SessionGlobals& globals);

}  // namespace tessarin::wayland_input
