#include "platform/keyboard/x11_keyboard_grab.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace tessarin {

bool X11KeyboardGrab::Offered() const {
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

bool X11KeyboardGrab::Grab(QWidget& window) {
    QWindow* handle = window.windowHandle();
    // Qt's xcb window answers with the X server's grab status.
    return handle != nullptr && handle->setKeyboardGrabEnabled(true);
}

void X11KeyboardGrab::Release(QWidget& window) {
    if (QWindow* handle = window.windowHandle()) {
        handle->setKeyboardGrabEnabled(false);
    }
}

}  // namespace tessarin
