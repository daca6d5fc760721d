#pragma once

#include <cstdint>

#include "platform/keyboard/evdev_key_table.h"

namespace tessarin {

// A keystroke as a WM_KEYDOWN or WM_KEYUP message carries it: the virtual-key code and the
// keystroke flags (repeat count 1 in bits 0-15, scan code in bits 16-23, extended flag in bit
// 24, previous key state in bit 30, transition state in bit 31).
struct KeyMessage {
    std::uint32_t virtualKey = 0;
    std::uint32_t keystrokeFlags = 0;
    friend bool operator==(const KeyMessage&, const KeyMessage&) = default;
};

// A press has bit 31 clear; an auto-repeated press also has bit 30 set; a release has both set.
KeyMessage MakeKeyMessage(WindowsKey key, bool release, bool autoRepeat);

constexpr bool IsReleaseMessage(KeyMessage message) {
    return (message.keystrokeFlags & (1u << 31)) != 0;
}
constexpr bool IsRepeatedPress(KeyMessage message) {
    return !IsReleaseMessage(message) && (message.keystrokeFlags & (1u << 30)) != 0;
}

}  // namespace tessarin
