#pragma once

#include <QSocketNotifier>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/focus/focus_watcher.h"

struct wl_display;
struct wl_registry;
struct zwlr_foreign_toplevel_manager_v1;

namespace tessarin {

// Wayland: the compositor's wlr-foreign-toplevel-management, on a connection of our own read
// when its socket has data. The program is its app id; a toplevel with one of the program's
// own app ids counts as its own window.
class WaylandFocusWatcher : public FocusWatcher {
  public:
    explicit WaylandFocusWatcher(std::vector<std::string> ownAppIds);
    ~WaylandFocusWatcher() override;
    WaylandFocusWatcher(const WaylandFocusWatcher&) = delete;
    WaylandFocusWatcher& operator=(const WaylandFocusWatcher&) = delete;

    bool Start(std::function<void(const FrontProgram&)> changed) override;
    std::vector<FrontProgram> OpenPrograms() override;

    struct Toplevel;
    // Called from the protocol's listeners.
    void ToplevelAdded(Toplevel* toplevel);
    void ToplevelDone(Toplevel& toplevel);
    void ToplevelClosed(Toplevel* toplevel);
    void ManagerBound(zwlr_foreign_toplevel_manager_v1* manager) { manager_ = manager; }

  private:
    void Read();
    FrontProgram ProgramOf(const std::string& appId) const;

    std::vector<std::string> ownAppIds_;
    wl_display* display_ = nullptr;
    wl_registry* registry_ = nullptr;
    zwlr_foreign_toplevel_manager_v1* manager_ = nullptr;
    std::vector<std::unique_ptr<Toplevel>> toplevels_;
    std::unique_ptr<QSocketNotifier> notifier_;
    std::function<void(const FrontProgram&)> changed_;
    std::string front_;  // app id of the activated toplevel
    bool anyFront_ = false;
};

}  // namespace tessarin
