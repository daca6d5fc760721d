/*
 * Goes by the Qt platform plugin's name, so "wayland-egl" counts as Wayland too.
 */
#include "platform/window/window_shape.h"

#include <QGuiApplication>

namespace tessarin {

bool MaskCutsWindow() {
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

}  // namespace tessarin
