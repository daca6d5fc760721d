#pragma once

#include <cstdint>
#include <optional>

namespace tessarin {

// A key as Windows names it in a keystroke message: the virtual-key code, the scan code of
// the keyboard's set 1 and whether the scan code is an extended one (0xE0 prefix).
struct WindowsKey {
    std::uint8_t virtualKey = 0;
    std::uint8_t scanCode = 0;
    bool extended = false;
    friend bool operator==(const WindowsKey&, const WindowsKey&) = default;
};

// What changes the Windows key of a Linux key: Num Lock turns the keypad into digits, Control
// turns Pause into Break, Alt turns Print Screen into SysRq.
struct KeyboardState {
    bool numLock = true;
    bool control = false;
    bool alt = false;
};

// The Windows key of a Linux input key code (KEY_* of linux/input-event-codes.h); nothing for
// codes without one.
std::optional<WindowsKey> WindowsKeyFromEvdev(std::uint16_t evdevCode, KeyboardState state = {});

}  // namespace tessarin
