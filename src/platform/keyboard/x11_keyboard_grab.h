#pragma once

#include "platform/keyboard/keyboard_grab_backend.h"

namespace tessarin {

// The X server's active keyboard grab through Qt's xcb platform; offered only there.
class X11KeyboardGrab : public KeyboardGrabBackend {
  public:
    bool Offered() const override;
    bool Grab(QWidget& window) override;
    void Release(QWidget& window) override;
};

}  // namespace tessarin
