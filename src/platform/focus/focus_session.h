#pragma once

#include <string>

namespace tessarin {

// How this session can tell which program is in front.
enum class FocusSession {
    X11,      // the window manager's _NET_ACTIVE_WINDOW
    Wayland,  // a compositor offering wlr-foreign-toplevel-management
    None,     // neither (GNOME or KDE on Wayland, no display at all)
};

// What the environment says of the session: $XDG_SESSION_TYPE, $WAYLAND_DISPLAY, $DISPLAY.
struct SessionVariables {
    std::string sessionType;
    std::string waylandDisplay;
    std::string display;
    std::string runtimeFolder;  // $XDG_RUNTIME_DIR, where a relative Wayland socket lies
};

SessionVariables CurrentSessionVariables();

// A Wayland session (WAYLAND_DISPLAY set or the session type wayland) is asked for its
// globals; otherwise an X display means X11.
FocusSession FindFocusSession(const SessionVariables& session);

}  // namespace tessarin
