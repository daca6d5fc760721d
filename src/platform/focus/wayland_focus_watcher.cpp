/*
 * Follows the activated window over a Wayland connection of its own. Start binds the toplevel
 * manager in one roundtrip and collects the open windows in a second; from then on a socket
 * notifier calls Read, whose dispatch runs the listeners. The listeners store what they hear as
 * pending values, and ToplevelDone takes these over together and reports a new front program. Each
 * Toplevel belongs to the watcher's list while its handle keeps a raw pointer to it, so the two
 * must end together.
 */
#include "platform/focus/wayland_focus_watcher.h"

#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/focus/wayland_globals.h"
#include "wlr-foreign-toplevel-management-unstable-v1-client.h"

namespace tessarin {

// The pending fields collect events and the plain ones hold the last completed state. An app id
// and an activation that come before the same done event thus take effect at once, and no callback
// sees a half-updated window.
struct WaylandFocusWatcher::Toplevel {
    WaylandFocusWatcher* watcher = nullptr;
    zwlr_foreign_toplevel_handle_v1* handle = nullptr;
    std::string appId;
    bool activated = false;
    std::string pendingAppId;
    bool pendingActivated = false;
};

namespace {

// The highest version the listener table covers. Binding above what the compositor announces is a
// protocol error, so OnGlobal takes the lower of the two.
constexpr std::uint32_t kBoundVersion = 3;

using Toplevel = WaylandFocusWatcher::Toplevel;

// Events of no interest still need a handler, because libwayland aborts when one arrives for a
// null listener entry.
void OnTitle(void*, zwlr_foreign_toplevel_handle_v1*, const char*) {}
void OnAppId(void* data, zwlr_foreign_toplevel_handle_v1*, const char* appId) {
    static_cast<Toplevel*>(data)->pendingAppId = appId != nullptr ? appId : "";
}
void OnOutput(void*, zwlr_foreign_toplevel_handle_v1*, wl_output*) {}
// The array holds the full set of current states, so a window that lost the focus is known by the
// missing value. Its size is in bytes: 8 bytes are two states.
void OnState(void* data, zwlr_foreign_toplevel_handle_v1*, wl_array* states) {
    bool activated = false;
    const auto* values = static_cast<const std::uint32_t*>(states->data);
    for (std::size_t i = 0; i < states->size / sizeof(std::uint32_t); ++i) {
        activated = activated || values[i] == ZWLR_FOREIGN_TOPLEVEL_HANDLE_V1_STATE_ACTIVATED;
    }
    static_cast<Toplevel*>(data)->pendingActivated = activated;
}
void OnParent(void*, zwlr_foreign_toplevel_handle_v1*, zwlr_foreign_toplevel_handle_v1*) {}
void OnDone(void* data, zwlr_foreign_toplevel_handle_v1*) {
    auto* toplevel = static_cast<Toplevel*>(data);
    toplevel->watcher->ToplevelDone(*toplevel);
}
void OnClosed(void* data, zwlr_foreign_toplevel_handle_v1*) {
    auto* toplevel = static_cast<Toplevel*>(data);
    toplevel->watcher->ToplevelClosed(toplevel);
}

const zwlr_foreign_toplevel_handle_v1_listener kHandleListener = {
    .title = OnTitle,
    .app_id = OnAppId,
    .output_enter = OnOutput,
    .output_leave = OnOutput,
    .state = OnState,
    .done = OnDone,
    .closed = OnClosed,
    .parent = OnParent,
};

void OnToplevel(void* data, zwlr_foreign_toplevel_manager_v1*,
                zwlr_foreign_toplevel_handle_v1* handle) {
    auto* watcher = static_cast<WaylandFocusWatcher*>(data);
    // ToplevelAdded hands this to a unique_ptr in the list. The object's address stays the same
    // when the vector grows, which the listener's data pointer depends on.
    auto* toplevel = new Toplevel{watcher, handle, {}, false, {}, false};
    zwlr_foreign_toplevel_handle_v1_add_listener(handle, &kHandleListener, toplevel);
    watcher->ToplevelAdded(toplevel);
}
void OnFinished(void*, zwlr_foreign_toplevel_manager_v1*) {}

const zwlr_foreign_toplevel_manager_v1_listener kManagerListener = {
    .toplevel = OnToplevel,
    .finished = OnFinished,
};

// Runs during Start's first roundtrip. If no announced interface matches, manager_ stays null and
// Start returns false.
void OnGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
              std::uint32_t version) {
    if (std::string_view(interface) != kForeignToplevelManager) {
        return;
    }
    auto* watcher = static_cast<WaylandFocusWatcher*>(data);
    auto* manager = static_cast<zwlr_foreign_toplevel_manager_v1*>(
        wl_registry_bind(registry, name, &zwlr_foreign_toplevel_manager_v1_interface,
                         std::min(version, kBoundVersion)));
    zwlr_foreign_toplevel_manager_v1_add_listener(manager, &kManagerListener, watcher);
    watcher->ManagerBound(manager);
}
void OnGlobalRemove(void*, wl_registry*, std::uint32_t) {}

const wl_registry_listener kRegistryListener = {
    .global = OnGlobal,
    .global_remove = OnGlobalRemove,
};

}  // namespace

WaylandFocusWatcher::WaylandFocusWatcher(std::vector<std::string> ownAppIds)
    : ownAppIds_(std::move(ownAppIds)) {}

WaylandFocusWatcher::~WaylandFocusWatcher() {
    // The order matters: the notifier watches the display's socket, and the handles, manager and
    // registry are proxies of the display, so they must go before the disconnect.
    notifier_.reset();
    for (const auto& toplevel : toplevels_) {
        zwlr_foreign_toplevel_handle_v1_destroy(toplevel->handle);
    }
    toplevels_.clear();
    if (manager_ != nullptr) {
        zwlr_foreign_toplevel_manager_v1_destroy(manager_);
    }
    if (registry_ != nullptr) {
        wl_registry_destroy(registry_);
    }
    if (display_ != nullptr) {
        wl_display_disconnect(display_);
    }
}

bool WaylandFocusWatcher::Start(std::function<void(const FrontProgram&)> changed) {
    display_ = wl_display_connect(nullptr);
    if (display_ == nullptr) {
        return false;
    }
    registry_ = wl_display_get_registry(display_);
    wl_registry_add_listener(registry_, &kRegistryListener, this);
    // The globals, then the toplevels open now with their first states.
    if (wl_display_roundtrip(display_) < 0 || manager_ == nullptr ||
        wl_display_roundtrip(display_) < 0) {
        return false;
    }
    // Stored after the roundtrips, so the states read there fill front_ without a callback.
    changed_ = std::move(changed);
    notifier_ =
        std::make_unique<QSocketNotifier>(wl_display_get_fd(display_), QSocketNotifier::Read);
    // With the notifier as context object, the connection ends with it and the lambda cannot
    // outlive the watcher.
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(),
                     [this] { Read(); });
    wl_display_flush(display_);
    return true;
}

void WaylandFocusWatcher::Read() {
    if (wl_display_dispatch(display_) < 0) {
        // A closed socket stays readable, so an enabled notifier would fire again and again.
        notifier_->setEnabled(false);  // the compositor went away
        return;
    }
    wl_display_flush(display_);
}

void WaylandFocusWatcher::ToplevelAdded(Toplevel* toplevel) {
    toplevels_.emplace_back(toplevel);
}

// Reports a change of program, not of window: going from one window of "a" to another of "a" is
// silent, going on to "b" is reported. A window that merely loses activation leaves front_ as it
// was. anyFront_ tells "nothing seen yet" from a first window with an empty app id.
void WaylandFocusWatcher::ToplevelDone(Toplevel& toplevel) {
    toplevel.appId = toplevel.pendingAppId;
    const bool becameActive = toplevel.pendingActivated && !toplevel.activated;
    toplevel.activated = toplevel.pendingActivated;
    if (!becameActive || (anyFront_ && front_ == toplevel.appId)) {
        return;
    }
    anyFront_ = true;
    front_ = toplevel.appId;
    if (changed_) {
        changed_(ProgramOf(front_));
    }
}

void WaylandFocusWatcher::ToplevelClosed(Toplevel* toplevel) {
    zwlr_foreign_toplevel_handle_v1_destroy(toplevel->handle);
    // Frees the Toplevel, so the pointer must not be used after this.
    std::erase_if(toplevels_, [toplevel](const auto& kept) { return kept.get() == toplevel; });
}

// The protocol gives no process id; pid is filled in for our own windows alone, by matching the
// app id.
FrontProgram WaylandFocusWatcher::ProgramOf(const std::string& appId) const {
    FrontProgram program;
    program.appId = appId;
    if (std::find(ownAppIds_.begin(), ownAppIds_.end(), appId) != ownAppIds_.end()) {
        program.pid = static_cast<int>(::getpid());
    }
    return program;
}

std::vector<FrontProgram> WaylandFocusWatcher::OpenPrograms() {
    std::vector<FrontProgram> programs;
    for (const auto& toplevel : toplevels_) {
        const bool known = std::any_of(programs.begin(), programs.end(),
                                       [&](const auto& p) { return p.appId == toplevel->appId; });
        // Windows that have not given an app id are left out, since nothing identifies their
        // program.
        if (!known && !toplevel->appId.empty()) {
            programs.push_back(ProgramOf(toplevel->appId));
        }
    }
    return programs;
}

}  // namespace tessarin
