#pragma once

class QWidget;

namespace tessarin {

// The window system's side of a keyboard grab on a top-level window.
class KeyboardGrabBackend {
  public:
    virtual ~KeyboardGrabBackend() = default;

    // False where no grab is ever tried (offscreen; Wayland without the compositor's shortcuts
    // inhibitor).
    virtual bool Offered() const = 0;
    // False when the window system refuses: X11 does for a window that is not viewable yet and
    // while another client holds a grab.
    virtual bool Grab(QWidget& window) = 0;
    virtual void Release(QWidget& window) = 0;
};

// The backend of the session the program runs in, unless a test put in its own.
KeyboardGrabBackend& CurrentKeyboardGrabBackend();
// Null puts the session's backend back. On the user-interface thread.
void SetKeyboardGrabBackend(KeyboardGrabBackend* backend);

}  // namespace tessarin
