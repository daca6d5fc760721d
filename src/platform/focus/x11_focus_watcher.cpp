/*
 * Reports the active window's program by watching a root window property through Qt's X
 * connection. Start looks up the atoms, selects property events on the root window, installs the
 * event filter and reports the present window. Afterwards nativeEventFilter picks out the matching
 * events and ActiveWindowChanged reads the property again, drops repeats and calls back. Both the
 * callback and OpenPrograms describe a window through ProgramOfWindow, which waits for the
 * server's answers.
 */
#include "platform/focus/x11_focus_watcher.h"

#include <xcb/xcb.h>

#include <QCoreApplication>

#include <algorithm>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "platform/focus/process_executable.h"

namespace tessarin {
namespace {

constexpr std::uint32_t kMostListed = 4096;  // 32-bit values read of a window list

// xcb hands out replies and errors from malloc, to be freed by the caller. Taking void* lets one
// deleter serve each reply type.
struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, FreeReply>;

// The value of a window's property, nothing when it is missing.
ReplyPtr<xcb_get_property_reply_t> Property(xcb_connection_t* connection, xcb_window_t window,
                                            xcb_atom_t atom, xcb_atom_t type, std::uint32_t longs) {
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(connection, 0, window, atom, type, 0, longs);
    return ReplyPtr<xcb_get_property_reply_t>(xcb_get_property_reply(connection, cookie, nullptr));
}

// The class part of WM_CLASS: the second of its two zero-ended strings.
std::string ClassPart(const char* data, int length) {
    // The data need not end in a zero, hence the explicit length. For "term\0Term\0" the first
    // zero is at 4, the rest is "Term\0", and the cut below leaves "Term".
    const std::string value(data, static_cast<std::size_t>(length));
    const std::size_t end = value.find('\0');
    if (end == std::string::npos) {
        return {};
    }
    std::string klass = value.substr(end + 1);
    if (const std::size_t zero = klass.find('\0'); zero != std::string::npos) {
        klass.resize(zero);
    }
    return klass;
}

}  // namespace

// The connection is borrowed: the watcher uses it but does not close it.
X11FocusWatcher::X11FocusWatcher(xcb_connection_t* connection) : connection_(connection) {}

X11FocusWatcher::~X11FocusWatcher() {
    // The application object may already be gone when the watcher is destroyed.
    if (filtering_ && QCoreApplication::instance() != nullptr) {
        QCoreApplication::instance()->removeNativeEventFilter(this);
    }
}

std::optional<std::uint32_t> X11FocusWatcher::Atom(const char* name) {
    // The 0 asks the server to create a missing atom, so the lookup works even before a window
    // manager has used the name.
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    ReplyPtr<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection_, cookie, nullptr));
    if (!reply) {
        return std::nullopt;
    }
    return reply->atom;
}

bool X11FocusWatcher::Start(std::function<void(const FrontProgram&)> changed) {
    if (connection_ == nullptr || xcb_connection_has_error(connection_) != 0) {
        return false;
    }
    const xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
    if (screens.rem == 0) {
        return false;
    }
    // Just the first screen's root window is watched.
    root_ = screens.data->root;
    const auto active = Atom("_NET_ACTIVE_WINDOW");
    const auto clientList = Atom("_NET_CLIENT_LIST");
    const auto pid = Atom("_NET_WM_PID");
    if (!active || !clientList || !pid) {
        return false;
    }
    activeAtom_ = *active;
    clientListAtom_ = *clientList;
    pidAtom_ = *pid;
    // Qt listens on the root window too: its events stay selected.
    ReplyPtr<xcb_get_window_attributes_reply_t> attributes(xcb_get_window_attributes_reply(
        connection_, xcb_get_window_attributes(connection_, root_), nullptr));
    if (!attributes) {
        return false;
    }
    // The server replaces a client's event mask instead of adding to it, so leaving out the
    // present bits would cut Qt off from its own root window events.
    const std::uint32_t mask = attributes->your_event_mask | XCB_EVENT_MASK_PROPERTY_CHANGE;
    // The checked form brings an error back here, where Start can return false, instead of into
    // Qt's event queue.
    const xcb_void_cookie_t selected =
        xcb_change_window_attributes_checked(connection_, root_, XCB_CW_EVENT_MASK, &mask);
    if (ReplyPtr<xcb_generic_error_t> error(xcb_request_check(connection_, selected)); error) {
        return false;
    }
    changed_ = std::move(changed);
    QCoreApplication::instance()->installNativeEventFilter(this);
    filtering_ = true;
    // Comes after the event selection, so a change in between is still announced by an event. With
    // changed_ already set, the window active now is reported before Start returns; with no active
    // window there is no call.
    ActiveWindowChanged();
    return true;
}

bool X11FocusWatcher::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t") {
        return false;
    }
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit marks events sent by another client. PropertyNotify is 28, or 156 with that bit,
    // and the mask matches both.
    if ((event->response_type & 0x7F) != XCB_PROPERTY_NOTIFY) {
        return false;
    }
    const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
    if (notify->window == root_ && notify->atom == activeAtom_) {
        ActiveWindowChanged();
    }
    // False on each path lets Qt process the event as well.
    return false;
}

std::vector<std::uint32_t> X11FocusWatcher::WindowList(std::uint32_t window, std::uint32_t atom) {
    std::vector<std::uint32_t> windows;
    const auto reply = Property(connection_, window, atom, XCB_ATOM_WINDOW, kMostListed);
    // A missing property has format 0 and a vanished window gives no reply; both end as an empty
    // list.
    if (!reply || reply->format != 32) {
        return windows;
    }
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    // The length is in bytes: 12 bytes are three windows.
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    windows.assign(values, values + count);
    return windows;
}

FrontProgram X11FocusWatcher::ProgramOfWindow(std::uint32_t window) {
    FrontProgram program;
    // Both requests go out before the first wait, so the two answers cost about one round trip. If
    // the window closes meanwhile, the replies are null and the fields keep their defaults.
    const xcb_get_property_cookie_t pidCookie =
        xcb_get_property(connection_, 0, window, pidAtom_, XCB_ATOM_CARDINAL, 0, 1);
    const xcb_get_property_cookie_t classCookie =
        xcb_get_property(connection_, 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 256);
    ReplyPtr<xcb_get_property_reply_t> pid(xcb_get_property_reply(connection_, pidCookie, nullptr));
    ReplyPtr<xcb_get_property_reply_t> klass(
        xcb_get_property_reply(connection_, classCookie, nullptr));
    // Accepts exactly one 32-bit value; otherwise pid and exePath stay unset.
    if (pid && pid->format == 32 && xcb_get_property_value_length(pid.get()) == 4) {
        std::uint32_t value = 0;
        std::memcpy(&value, xcb_get_property_value(pid.get()), sizeof value);
        program.pid = static_cast<int>(value);
        program.exePath = ProcessExecutable(program.pid);
    }
    if (klass && klass->format == 8) {
        program.windowClass =
            ClassPart(static_cast<const char*>(xcb_get_property_value(klass.get())),
                      xcb_get_property_value_length(klass.get()));
    }
    return program;
}

void X11FocusWatcher::ActiveWindowChanged() {
    const std::vector<std::uint32_t> active = WindowList(root_, activeAtom_);
    const std::uint32_t window = active.empty() ? 0 : active.front();
    // The property can be rewritten with the same window. The test is on windows, not programs, so
    // moving between two windows of one program does call back.
    if (window == lastWindow_) {
        return;
    }
    lastWindow_ = window;
    if (changed_) {
        // When no window is active the callback gets an empty FrontProgram.
        changed_(window != 0 ? ProgramOfWindow(window) : FrontProgram{});
    }
}

std::vector<FrontProgram> X11FocusWatcher::OpenPrograms() {
    std::vector<FrontProgram> programs;
    for (const std::uint32_t window : WindowList(root_, clientListAtom_)) {
        FrontProgram program = ProgramOfWindow(window);
        // Programs are the same when path and class both match, so one executable with two classes
        // gives two entries. Windows showing neither are skipped.
        const bool known = std::any_of(programs.begin(), programs.end(), [&](const auto& p) {
            return p.exePath == program.exePath && p.windowClass == program.windowClass;
        });
        if (!known && (!program.exePath.empty() || !program.windowClass.empty())) {
            programs.push_back(std::move(program));
        }
    }
    return programs;
}

}  // namespace tessarin
