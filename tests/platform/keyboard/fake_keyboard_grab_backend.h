#pragma once

#include <QWidget>

#include "platform/keyboard/keyboard_grab_backend.h"

namespace tessarin::testing {

// Stands in for the window system's grab while it lives: offered unless told otherwise,
// refuses the next `refusals` grabs, and remembers the window that holds the grab.
class FakeKeyboardGrabBackend : public KeyboardGrabBackend {
  public:
    FakeKeyboardGrabBackend() { SetKeyboardGrabBackend(this); }
    ~FakeKeyboardGrabBackend() override { SetKeyboardGrabBackend(nullptr); }
    FakeKeyboardGrabBackend(const FakeKeyboardGrabBackend&) = delete;
    FakeKeyboardGrabBackend& operator=(const FakeKeyboardGrabBackend&) = delete;

    bool Offered() const override { return offered; }
    bool Grab(QWidget& window) override {
        ++attempts;
        if (refusals > 0) {
            --refusals;
            return false;
        }
        holder = &window;
        return true;
    }
    void Release(QWidget& window) override {
        ++releases;
        if (holder == &window) {
            holder = nullptr;
        }
    }

    bool offered = true;
    int refusals = 0;
    int attempts = 0;
    int releases = 0;
    QWidget* holder = nullptr;
};

}  // namespace tessarin::testing
