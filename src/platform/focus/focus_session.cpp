/*
 * Picks the way to follow the focused window from environment variables. Wayland is tested before
 * X11 because a Wayland session often sets DISPLAY too, for XWayland.
 */
#include "platform/focus/focus_session.h"

#include "platform/focus/wayland_globals.h"
#include "platform/system/environment.h"

namespace tessarin {

SessionVariables CurrentSessionVariables() {
    return {
        .sessionType = EnvironmentValue("XDG_SESSION_TYPE").value_or(""),
        .waylandDisplay = EnvironmentValue("WAYLAND_DISPLAY").value_or(""),
        .display = EnvironmentValue("DISPLAY").value_or(""),
        .runtimeFolder = EnvironmentValue("XDG_RUNTIME_DIR").value_or(""),
    };
}

FocusSession FindFocusSession(const SessionVariables& session) {
    if (!session.waylandDisplay.empty() || session.sessionType == "wayland") {
        const std::string name =
            session.waylandDisplay.empty() ? "wayland-0" : session.waylandDisplay;
        // A relative name lies in the runtime folder: "wayland-1" with /run/user/1000 gives
        // /run/user/1000/wayland-1. An absolute name is used unchanged.
        const std::string socket =
            name.starts_with('/') ? name : session.runtimeFolder + "/" + name;
        return WaylandOffersGlobal(socket, kForeignToplevelManager) ? FocusSession::Wayland
                                                                    : FocusSession::None;
    }
    return session.display.empty() ? FocusSession::None : FocusSession::X11;
}

}  // namespace tessarin
