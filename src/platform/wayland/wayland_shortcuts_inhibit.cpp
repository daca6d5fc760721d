/*
 * Asks a Wayland compositor to leave its keyboard shortcuts to a window. The first Offered or Grab
 * in a session runs Connect, which borrows Qt's display, opens a registry on a queue of its own
 * and lets OnGlobal pass the globals to Announce, where the manager and the seat are bound. Grab
 * then creates an inhibitor for the window's surface, and Release destroys it. Destroy takes these
 * objects down at quit, while Qt's connection is still open.
 */
#include "platform/wayland/wayland_shortcuts_inhibit.h"

#include <qpa/qplatformnativeinterface.h>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QWindow>

#include <algorithm>
#include <cstring>

#include <wayland-client.h>

#include "keyboard-shortcuts-inhibit-client.h"

namespace tessarin {
namespace {

void OnGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface,
              uint32_t version) {
    static_cast<WaylandShortcutsInhibit*>(data)->Announce(registry, name, interface, version);
}

// Removals are ignored, but the entry must exist: libwayland aborts on an event whose listener
// function is null.
void OnGlobalRemove(void*, wl_registry*, uint32_t) {}

const wl_registry_listener kInhibitRegistryListener = {OnGlobal, OnGlobalRemove};

void* NativeResource(const char* name, QWindow* window) {
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    if (native == nullptr) {
        return nullptr;
    }
    return window != nullptr ? native->nativeResourceForWindow(name, window)
                             : native->nativeResourceForIntegration(name);
}

}  // namespace

bool IsWaylandSession() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

WaylandShortcutsInhibit::~WaylandShortcutsInhibit() {
    // Qt's connection is gone by now unless Destroy ran at quit; what is left is not touched.
}

bool WaylandShortcutsInhibit::Offered() const {
    return IsWaylandSession() && Connect();
}

bool WaylandShortcutsInhibit::Connect() const {
    // The search runs once and its outcome stands: a first call without a display, manager or seat
    // makes later calls return false too.
    if (tried_) {
        return manager_ != nullptr && seat_ != nullptr;
    }
    tried_ = true;
    display_ = static_cast<wl_display*>(NativeResource("wl_display", nullptr));
    if (display_ == nullptr) {
        return false;
    }
    // The registry on a wrapper of the display, so that its events never reach Qt's queue.
    queue_ = wl_display_create_queue(display_);
    // Objects made through the wrapper start on its queue, so no event of the registry can slip
    // onto the default queue before it is moved.
    auto* wrapper = static_cast<wl_display*>(wl_proxy_create_wrapper(display_));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapper), queue_);
    registry_ = wl_display_get_registry(wrapper);
    wl_proxy_wrapper_destroy(wrapper);
    auto* self = const_cast<WaylandShortcutsInhibit*>(this);
    wl_registry_add_listener(registry_, &kInhibitRegistryListener, self);
    // Blocks until the compositor has answered, so Announce has run for the globals present now
    // before the two pointers are checked below.
    wl_display_roundtrip_queue(display_, queue_);
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, [self] { self->Destroy(); });
    return manager_ != nullptr && seat_ != nullptr;
}

void WaylandShortcutsInhibit::Announce(wl_registry* registry, unsigned name, const char* interface,
                                       unsigned version) {
    // The first manager and the first seat announced are kept; later ones are passed over.
    if (std::strcmp(interface, zwp_keyboard_shortcuts_inhibit_manager_v1_interface.name) == 0 &&
        manager_ == nullptr) {
        manager_ = static_cast<zwp_keyboard_shortcuts_inhibit_manager_v1*>(wl_registry_bind(
            registry, name, &zwp_keyboard_shortcuts_inhibit_manager_v1_interface, 1));
    } else if (std::strcmp(interface, wl_seat_interface.name) == 0 && seat_ == nullptr) {
        seat_ = static_cast<wl_seat*>(
            wl_registry_bind(registry, name, &wl_seat_interface, std::min(version, 1U)));
    }
}

bool WaylandShortcutsInhibit::Grab(QWidget& window) {
    if (!Connect()) {
        return false;
    }
    // A window not shown yet has no surface; the grab is tried again.
    auto* surface = static_cast<wl_surface*>(NativeResource("surface", window.windowHandle()));
    if (surface == nullptr) {
        return false;
    }
    // The old inhibitor must go first: the protocol treats a second one for the same surface and
    // seat as an error.
    if (inhibitor_ != nullptr) {
        zwp_keyboard_shortcuts_inhibitor_v1_destroy(inhibitor_);
    }
    inhibitor_ =
        zwp_keyboard_shortcuts_inhibit_manager_v1_inhibit_shortcuts(manager_, surface, seat_);
    inhibited_ = &window;
    // Requests are only buffered until a flush, and no reply is waited for here. True therefore
    // means the request was made, not that the compositor honours it.
    wl_display_flush(display_);
    return true;
}

void WaylandShortcutsInhibit::Release(QWidget& window) {
    // A release for a window other than the one last grabbed must not end that window's inhibitor.
    if (inhibitor_ == nullptr || inhibited_ != &window) {
        return;
    }
    zwp_keyboard_shortcuts_inhibitor_v1_destroy(inhibitor_);
    inhibitor_ = nullptr;
    inhibited_.clear();
    wl_display_flush(display_);
    // The inhibitor's answers (active, inactive) are not needed.
    wl_display_dispatch_queue_pending(display_, queue_);
}

// tried_ stays set, so a Grab after this fails in Connect, and Release returns early on the null
// inhibitor.
void WaylandShortcutsInhibit::Destroy() {
    if (inhibitor_ != nullptr) {
        zwp_keyboard_shortcuts_inhibitor_v1_destroy(inhibitor_);
        inhibitor_ = nullptr;
    }
    if (manager_ != nullptr) {
        zwp_keyboard_shortcuts_inhibit_manager_v1_destroy(manager_);
        manager_ = nullptr;
    }
    if (seat_ != nullptr) {
        wl_seat_destroy(seat_);
        seat_ = nullptr;
    }
    if (registry_ != nullptr) {
        wl_registry_destroy(registry_);
        registry_ = nullptr;
    }
    // The queue goes last, after the objects attached to it; the display is Qt's and is only
    // flushed.
    if (queue_ != nullptr) {
        wl_display_flush(display_);
        wl_event_queue_destroy(queue_);
        queue_ = nullptr;
    }
}

}  // namespace tessarin
