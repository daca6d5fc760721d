/*
 * Chooses the backend: a replacement that was set wins, then Wayland's in a Wayland session if
 * compiled in, else X11's.
 */
#include "platform/keyboard/keyboard_grab_backend.h"

#include "platform/keyboard/x11_keyboard_grab.h"
#if defined(TESSARIN_WAYLAND_SHORTCUTS_INHIBIT)
#include "platform/wayland/wayland_shortcuts_inhibit.h"
#endif

namespace tessarin {
namespace {

// Not owned: whoever sets it must keep it alive until it is replaced and no grab uses it.
KeyboardGrabBackend* replacedGrabBackend = nullptr;

}  // namespace

KeyboardGrabBackend& CurrentKeyboardGrabBackend() {
    if (replacedGrabBackend != nullptr) {
        return *replacedGrabBackend;
    }
#if defined(TESSARIN_WAYLAND_SHORTCUTS_INHIBIT)
    if (IsWaylandSession()) {
        static WaylandShortcutsInhibit wayland;
        return wayland;
    }
#endif
    static X11KeyboardGrab session;
    return session;
}

void SetKeyboardGrabBackend(KeyboardGrabBackend* backend) {
    replacedGrabBackend = backend;
}

}  // namespace tessarin
