#pragma once

#include <QAbstractNativeEventFilter>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/focus/focus_watcher.h"

struct xcb_connection_t;

namespace tessarin {

// X11: the window manager's _NET_ACTIVE_WINDOW on the root window, seen as a PropertyNotify
// among the events of Qt's own X connection. The program is found from the window's
// _NET_WM_PID (through /proc) and the class part of its WM_CLASS.
class X11FocusWatcher : public FocusWatcher, private QAbstractNativeEventFilter {
  public:
    explicit X11FocusWatcher(xcb_connection_t* connection);
    ~X11FocusWatcher() override;
    X11FocusWatcher(const X11FocusWatcher&) = delete;
    X11FocusWatcher& operator=(const X11FocusWatcher&) = delete;

    bool Start(std::function<void(const FrontProgram&)> changed) override;
    std::vector<FrontProgram> OpenPrograms() override;

  private:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
    void ActiveWindowChanged();
    std::optional<std::uint32_t> Atom(const char* name);
    std::vector<std::uint32_t> WindowList(std::uint32_t window, std::uint32_t atom);
    FrontProgram ProgramOfWindow(std::uint32_t window);

    xcb_connection_t* connection_;
    std::uint32_t root_ = 0;
    std::uint32_t activeAtom_ = 0;
    std::uint32_t clientListAtom_ = 0;
    std::uint32_t pidAtom_ = 0;
    std::uint32_t lastWindow_ = 0;
    bool filtering_ = false;
    std::function<void(const FrontProgram&)> changed_;
};

}  // namespace tessarin
