#include "platform/keyboard/keyboard_grab_backend.h"

#include "platform/keyboard/x11_keyboard_grab.h"

namespace tessarin {
namespace {

KeyboardGrabBackend* replacedGrabBackend = nullptr;

}  // namespace

KeyboardGrabBackend& CurrentKeyboardGrabBackend() {
    static X11KeyboardGrab session;
    return replacedGrabBackend != nullptr ? *replacedGrabBackend : session;
}

void SetKeyboardGrabBackend(KeyboardGrabBackend* backend) {
    replacedGrabBackend = backend;
}

}  // namespace tessarin
