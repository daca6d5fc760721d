// A pointer for a Wayland session without one, through the wlroots virtual-pointer protocol:
//
//   wayland_pointer move X Y        the pointer to X,Y of the output (compositor space)
//   wayland_pointer click BUTTON    a press and a release of left, right or middle
//   wayland_pointer press BUTTON | release BUTTON
//
// Without arguments it reads one command a line from standard input and answers each with
// "ok" or "error: REASON"; the pointer stays on the seat until standard input ends.
#include <linux/input-event-codes.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "command_lines.h"
#include "session_globals.h"
#include "wlr-virtual-pointer-unstable-v1-client.h"

namespace {

using tessarin::wayland_input::SessionGlobals;

// Event time in milliseconds from a clock that does not jump when the date is set: 12 s and
// 345678901 ns give 12345. The cast to 32 bits wraps after about 49.7 days of clock time, so only
// differences between stamps mean anything.
uint32_t NowMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint32_t>(now.tv_sec * 1000 + now.tv_nsec / 1000000);
}

struct ButtonName {
    const char* name;
    uint32_t code;
};
constexpr ButtonName kButtons[] = {
    {"left", BTN_LEFT}, {"right", BTN_RIGHT}, {"middle", BTN_MIDDLE}};

// Leaves code untouched when the name is not in kButtons; the match is case-sensitive.
bool ButtonCode(const std::string& name, uint32_t& code) {
    for (const ButtonName& button : kButtons) {
        if (name == button.name) {
            code = button.code;
            return true;
        }
    }
    return false;
}

// Accepts plain decimal digits for 0 to limit - 1: with a limit of 1920, "1919" passes and "1920"
// does not. from_chars takes no sign or leading space for an unsigned value, and comparing next
// with end refuses trailing text such as "12px". The limit must not be negative, since the cast
// would turn it into a huge one.
bool Coordinate(const std::string& text, int limit, uint32_t& value) {
    const char* end = text.data() + text.size();
    auto [next, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && next == end && value < static_cast<uint32_t>(limit);
}

class Pointer {
  public:
    Pointer(SessionGlobals& globals, zwlr_virtual_pointer_v1* pointer)
        : globals_(globals), pointer_(pointer) {}

    bool Run(const std::vector<std::string>& words, std::string& reason) {
        const std::string& command = words[0];
        if (command == "move") {
            return Move(words, reason);
        }
        // A click sets both flags, so it runs through the press and the release below; a word that
        // sets neither ends in the usage message.
        const bool press = command == "click" || command == "press";
        const bool release = command == "click" || command == "release";
        uint32_t button = 0;
        // The size is tested before ButtonCode, so words[1] is read only when it exists.
        if ((!press && !release) || words.size() != 2 || !ButtonCode(words[1], button)) {
            reason = "usage: move X Y | click|press|release left|right|middle";
            return false;
        }
        if (press) {
            Button(button, WL_POINTER_BUTTON_STATE_PRESSED);
        }
        if (release) {
            Button(button, WL_POINTER_BUTTON_STATE_RELEASED);
        }
        return Sent(reason);
    }

  private:
    bool Move(const std::vector<std::string>& words, std::string& reason) {
        // Positions are checked in scaled units: a 3840x2160 output at scale 2 takes X from 0 to
        // 1919 and Y from 0 to 1079.
        const int width = globals_.outputWidth / globals_.outputScale;
        const int height = globals_.outputHeight / globals_.outputScale;
        uint32_t x = 0;
        uint32_t y = 0;
        if (words.size() != 3 || !Coordinate(words[1], width, x) ||
            !Coordinate(words[2], height, y)) {
            reason = "usage: move X Y, inside the output's " + std::to_string(width) + "x" +
                     std::to_string(height);
            return false;
        }
        // The protocol takes a position together with the extent it is measured in, so 960 of 1920
        // is halfway across. Both must use the same units, which is why the scaled size goes along
        // here.
        zwlr_virtual_pointer_v1_motion_absolute(pointer_, NowMilliseconds(), x, y,
                                                static_cast<uint32_t>(width),
                                                static_cast<uint32_t>(height));
        zwlr_virtual_pointer_v1_frame(pointer_);
        return Sent(reason);
    }

    // Each button change closes its own frame, so a click reaches the compositor as two separate
    // steps and not as one combined event.
    void Button(uint32_t button, wl_pointer_button_state state) {
        zwlr_virtual_pointer_v1_button(pointer_, NowMilliseconds(), button, state);
        zwlr_virtual_pointer_v1_frame(pointer_);
    }

    // Requests are only queued until the connection is flushed. The roundtrip sends them and waits
    // for the compositor to work through them, so success is not reported while they still sit in
    // the queue.
    bool Sent(std::string& reason) {
        if (wl_display_roundtrip(globals_.display) < 0) {
            reason = "the connection to the compositor was lost";
            return false;
        }
        return true;
    }

    // Both members are borrowed: main keeps the globals and the device alive until the commands
    // have run, and destroys the device itself.
    SessionGlobals& globals_;
    zwlr_virtual_pointer_v1* pointer_;
};

}  // namespace

int main(int argc, char** argv) {
    SessionGlobals globals;
    std::string reason;
    if (!tessarin::wayland_input::ConnectSession(zwlr_virtual_pointer_manager_v1_interface, globals,
                                                 reason)) {
        std::fprintf(stderr, "wayland_pointer: %s\n", reason.c_str());
        return 2;
    }
    // Move needs a real size to check and scale positions against, so a session without one ends
    // here with code 2, before any device is created.
    if (globals.outputWidth <= 0 || globals.outputHeight <= 0) {
        std::fprintf(stderr, "wayland_pointer: the compositor has no output\n");
        return 2;
    }
    auto* manager = static_cast<zwlr_virtual_pointer_manager_v1*>(globals.manager);
    zwlr_virtual_pointer_v1* device =
        zwlr_virtual_pointer_manager_v1_create_virtual_pointer(manager, globals.seat);
    Pointer pointer(globals, device);
    const int code = tessarin::wayland_input::RunCommands(
        argc, argv, [&pointer](const std::vector<std::string>& words, std::string& why) {
            return pointer.Run(words, why);
        });
    // The device goes before the connection, as its destroy request still has to travel over it.
    zwlr_virtual_pointer_v1_destroy(device);
    tessarin::wayland_input::DisconnectSession(globals);
    return code;
}
