#pragma once

#include <QPointer>
#include <QWidget>

#include "platform/keyboard/keyboard_grab_backend.h"

struct wl_display;
struct wl_event_queue;
struct wl_registry;
struct wl_seat;
struct zwp_keyboard_shortcuts_inhibit_manager_v1;
struct zwp_keyboard_shortcuts_inhibitor_v1;

namespace tessarin {

// On Wayland a client cannot grab the keyboard; it asks the compositor to pass its shortcuts
// (Super, Print Screen, its own key bindings) to one of its surfaces instead, through the
// keyboard-shortcuts-inhibit protocol. Offered on Qt's Wayland platform where the compositor
// has the protocol. Its objects live on a queue of their own on Qt's connection.
class WaylandShortcutsInhibit final : public KeyboardGrabBackend {
  public:
    WaylandShortcutsInhibit() = default;
    WaylandShortcutsInhibit(const WaylandShortcutsInhibit&) = delete;
    WaylandShortcutsInhibit& operator=(const WaylandShortcutsInhibit&) = delete;
    ~WaylandShortcutsInhibit() override;

    bool Offered() const override;
    bool Grab(QWidget& window) override;
    void Release(QWidget& window) override;

    // Called by the registry listener.
    void Announce(wl_registry* registry, unsigned name, const char* interface, unsigned version);

  private:
    // The compositor's globals, asked for once; let go when the program quits, while Qt's
    // connection is still open.
    bool Connect() const;
    void Destroy();

    mutable bool tried_ = false;
    mutable wl_display* display_ = nullptr;
    mutable wl_event_queue* queue_ = nullptr;
    mutable wl_registry* registry_ = nullptr;
    mutable wl_seat* seat_ = nullptr;
    mutable zwp_keyboard_shortcuts_inhibit_manager_v1* manager_ = nullptr;
    zwp_keyboard_shortcuts_inhibitor_v1* inhibitor_ = nullptr;
    QPointer<QWidget> inhibited_;
};

// True on Qt's Wayland platform.
bool IsWaylandSession();

}  // namespace tessarin
