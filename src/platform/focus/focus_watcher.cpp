/*
 * Creates the focus watcher that fits the session: the Wayland one when the environment points to
 * Wayland and support is built in, the X11 one when Qt runs on xcb. In other cases the result is
 * null, which callers must expect.
 */
#include "platform/focus/focus_watcher.h"

#include <QGuiApplication>

#include "platform/focus/focus_session.h"
#include "platform/focus/x11_focus_watcher.h"
#ifdef TESSARIN_WAYLAND_FOCUS
#include "platform/focus/wayland_focus_watcher.h"
#endif

namespace tessarin {

std::unique_ptr<FocusWatcher> MakeFocusWatcher() {
    const SessionVariables session = CurrentSessionVariables();
    const bool wayland = !session.waylandDisplay.empty() || session.sessionType == "wayland";
    // On XWayland, _NET_ACTIVE_WINDOW only ever names X windows: the compositor is asked.
    if (wayland) {
#ifdef TESSARIN_WAYLAND_FOCUS
        const std::string desktopName = QGuiApplication::desktopFileName().toStdString();
        const std::string applicationName = QCoreApplication::applicationName().toStdString();
        return std::make_unique<WaylandFocusWatcher>(
            std::vector<std::string>{desktopName, applicationName, "tessarin"});
#else
        // No fallback to X11 here, even if DISPLAY is set.
        return nullptr;
#endif
    }
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        // The watcher is given Qt's own X connection, so the QGuiApplication must exist before
        // this call.
        if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
            return std::make_unique<X11FocusWatcher>(x11->connection());
        }
    }
    return nullptr;
}

}  // namespace tessarin
