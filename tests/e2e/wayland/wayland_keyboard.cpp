// A keyboard for a Wayland session, through the virtual-keyboard protocol. It uploads the
// standard us keymap, so the program sees the key codes a real keyboard sends:
//
//   wayland_keyboard key CHORD...   each chord pressed and released in turn: b, B, Return,
//                                   ctrl+Home, alt+y, Super_L, Print
//   wayland_keyboard press NAME | release NAME
//
// Without arguments it reads one command a line from standard input and answers each with
// "ok" or "error: REASON"; the keyboard stays on the seat until standard input ends.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "command_lines.h"
#include "session_globals.h"
#include "us_keymap.h"
#include "virtual-keyboard-unstable-v1-client.h"

namespace {

using tessarin::wayland_input::KeymapKey;
using tessarin::wayland_input::SessionGlobals;
using tessarin::wayland_input::UsKeymap;

uint32_t NowMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint32_t>(now.tv_sec * 1000 + now.tv_nsec / 1000000);
}

// The keymap handed over as the protocol wants it: a file of the text with its final NUL.
bool UploadKeymap(zwp_virtual_keyboard_v1* keyboard, const std::string& text, std::string& reason) {
    const int fd = memfd_create("us-keymap", MFD_CLOEXEC);
    if (fd < 0) {
        reason = "no memory file for the keymap";
        return false;
    }
    const auto size = static_cast<ssize_t>(text.size() + 1);
    const bool written = write(fd, text.c_str(), static_cast<size_t>(size)) == size;
    if (written) {
        zwp_virtual_keyboard_v1_keymap(keyboard, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd,
                                       static_cast<uint32_t>(size));
    } else {
        reason = "the keymap could not be written";
    }
    close(fd);
    return written;
}

class Keyboard {
  public:
    Keyboard(SessionGlobals& globals, zwp_virtual_keyboard_v1* keyboard, UsKeymap& keymap)
        : globals_(globals), keyboard_(keyboard), keymap_(keymap) {}

    bool Run(const std::vector<std::string>& words, std::string& reason) {
        const std::string& command = words[0];
        if (words.size() < 2 || (command != "key" && words.size() != 2)) {
            reason = "usage: key CHORD... | press NAME | release NAME";
            return false;
        }
        if (command == "key") {
            for (size_t i = 1; i < words.size(); ++i) {
                if (!Chord(words[i], reason)) {
                    return false;
                }
            }
        } else if (command == "press" || command == "release") {
            const std::optional<KeymapKey> key = keymap_.Find(words[1]);
            if (!key) {
                reason = "no key gives " + words[1];
                return false;
            }
            Key(key->linuxCode, command == "press");
        } else {
            reason = "unknown command: " + command;
            return false;
        }
        if (wl_display_roundtrip(globals_.display) < 0) {
            reason = "the connection to the compositor was lost";
            return false;
        }
        return true;
    }

  private:
    // "ctrl+alt+Delete": every part pressed in order, then released last first.
    bool Chord(const std::string& chord, std::string& reason) {
        std::vector<uint32_t> codes;
        size_t start = 0;
        while (start <= chord.size()) {
            size_t end = chord.find('+', start + 1);
            if (end == std::string::npos) {
                end = chord.size();
            }
            const std::string name = chord.substr(start, end - start);
            const std::optional<KeymapKey> key = keymap_.Find(name);
            if (!key) {
                reason = "no key gives " + name;
                return false;
            }
            if (key->shifted) {
                codes.push_back(keymap_.Find("shift")->linuxCode);
            }
            codes.push_back(key->linuxCode);
            start = end + 1;
        }
        for (uint32_t code : codes) {
            Key(code, true);
        }
        for (auto code = codes.rbegin(); code != codes.rend(); ++code) {
            Key(*code, false);
        }
        return true;
    }

    void Key(uint32_t code, bool pressed) {
        zwp_virtual_keyboard_v1_key(
            keyboard_, NowMilliseconds(), code,
            pressed ? WL_KEYBOARD_KEY_STATE_PRESSED : WL_KEYBOARD_KEY_STATE_RELEASED);
        // As a keyboard's own state: the modifiers follow the keys.
        if (keymap_.Update(code, pressed)) {
            zwp_virtual_keyboard_v1_modifiers(keyboard_, keymap_.Depressed(), keymap_.Latched(),
                                              keymap_.Locked(), keymap_.Group());
        }
    }

    SessionGlobals& globals_;
    zwp_virtual_keyboard_v1* keyboard_;
    UsKeymap& keymap_;
};

}  // namespace

int main(int argc, char** argv) {
    UsKeymap keymap;
    SessionGlobals globals;
    std::string reason;
    if (!keymap.Create(reason) || !tessarin::wayland_input::ConnectSession(
                                      zwp_virtual_keyboard_manager_v1_interface, globals, reason)) {
        std::fprintf(stderr, "wayland_keyboard: %s\n", reason.c_str());
        return 2;
    }
    auto* manager = static_cast<zwp_virtual_keyboard_manager_v1*>(globals.manager);
    zwp_virtual_keyboard_v1* device =
        zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(manager, globals.seat);
    if (!UploadKeymap(device, keymap.Text(), reason) || wl_display_roundtrip(globals.display) < 0) {
        std::fprintf(stderr, "wayland_keyboard: %s\n",
                     reason.empty() ? "the compositor refused the keyboard" : reason.c_str());
        return 2;
    }
    Keyboard keyboard(globals, device, keymap);
    const int code = tessarin::wayland_input::RunCommands(
        argc, argv, [&keyboard](const std::vector<std::string>& words, std::string& why) {
            return keyboard.Run(words, why);
        });
    zwp_virtual_keyboard_v1_destroy(device);
    tessarin::wayland_input::DisconnectSession(globals);
    return code;
}
