/*
 * Translates a Linux input key code into the virtual key, scan code and extended flag that Windows
 * uses. The rows of kEvdevKeys are spread at compile time over kIndex, an array with one slot per
 * code, so a lookup is a single array access. WindowsKeyFromEvdev reads that slot and then adjusts
 * the result for Control, Alt and Num Lock, which the caller passes in. The tables are constant
 * and no state is kept between calls.
 */
#include "platform/keyboard/evdev_key_table.h"

#include <linux/input-event-codes.h>

#include <array>
#include <cstddef>

namespace tessarin {
namespace {

// Serves both as a row of the list and as a slot of the index. The rows fill the fields by
// position, so a change in field order changes the meaning of the whole table.
struct EvdevKey {
    // The KEY_* number, which is also the slot in kIndex; 0 marks a slot without a key.
    std::uint16_t code;
    // For a keypad key with two meanings, this is the one with Num Lock on: KEY_KP7 has 0x67 here
    // and 0x24 as its numLockOffKey.
    std::uint8_t virtualKey;
    std::uint8_t scanCode;
    // Tells apart keys that share a scan code: KEY_ENTER and KEY_KPENTER both have 0x1C, and only
    // the second is extended.
    bool extended;
    // Rows that leave this out get 0, which means that Num Lock does not change the key.
    std::uint8_t numLockOffKey = 0;  // keypad: the navigation key it gives with Num Lock off
};

// Virtual-key codes as keystroke messages carry them: Shift, Control and Alt without their
// side, which the scan code gives. 0xFF where Windows has no virtual key for the scan code.
constexpr EvdevKey kEvdevKeys[] = {
    {KEY_ESC, 0x1B, 0x01, false},
    {KEY_1, '1', 0x02, false},
    {KEY_2, '2', 0x03, false},
    {KEY_3, '3', 0x04, false},
    {KEY_4, '4', 0x05, false},
    {KEY_5, '5', 0x06, false},
    {KEY_6, '6', 0x07, false},
    {KEY_7, '7', 0x08, false},
    {KEY_8, '8', 0x09, false},
    {KEY_9, '9', 0x0A, false},
    {KEY_0, '0', 0x0B, false},
    {KEY_MINUS, 0xBD, 0x0C, false},
    {KEY_EQUAL, 0xBB, 0x0D, false},
    {KEY_BACKSPACE, 0x08, 0x0E, false},
    {KEY_TAB, 0x09, 0x0F, false},
    {KEY_Q, 'Q', 0x10, false},
    {KEY_W, 'W', 0x11, false},
    {KEY_E, 'E', 0x12, false},
    {KEY_R, 'R', 0x13, false},
    {KEY_T, 'T', 0x14, false},
    {KEY_Y, 'Y', 0x15, false},
    {KEY_U, 'U', 0x16, false},
    {KEY_I, 'I', 0x17, false},
    {KEY_O, 'O', 0x18, false},
    {KEY_P, 'P', 0x19, false},
    {KEY_LEFTBRACE, 0xDB, 0x1A, false},
    {KEY_RIGHTBRACE, 0xDD, 0x1B, false},
    {KEY_ENTER, 0x0D, 0x1C, false},
    {KEY_LEFTCTRL, 0x11, 0x1D, false},
    {KEY_A, 'A', 0x1E, false},
    {KEY_S, 'S', 0x1F, false},
    {KEY_D, 'D', 0x20, false},
    {KEY_F, 'F', 0x21, false},
    {KEY_G, 'G', 0x22, false},
    {KEY_H, 'H', 0x23, false},
    {KEY_J, 'J', 0x24, false},
    {KEY_K, 'K', 0x25, false},
    {KEY_L, 'L', 0x26, false},
    {KEY_SEMICOLON, 0xBA, 0x27, false},
    {KEY_APOSTROPHE, 0xDE, 0x28, false},
    {KEY_GRAVE, 0xC0, 0x29, false},
    {KEY_LEFTSHIFT, 0x10, 0x2A, false},
    {KEY_BACKSLASH, 0xDC, 0x2B, false},
    {KEY_Z, 'Z', 0x2C, false},
    {KEY_X, 'X', 0x2D, false},
    {KEY_C, 'C', 0x2E, false},
    {KEY_V, 'V', 0x2F, false},
    {KEY_B, 'B', 0x30, false},
    {KEY_N, 'N', 0x31, false},
    {KEY_M, 'M', 0x32, false},
    {KEY_COMMA, 0xBC, 0x33, false},
    {KEY_DOT, 0xBE, 0x34, false},
    {KEY_SLASH, 0xBF, 0x35, false},
    {KEY_RIGHTSHIFT, 0x10, 0x36, false},
    {KEY_KPASTERISK, 0x6A, 0x37, false},
    {KEY_LEFTALT, 0x12, 0x38, false},
    {KEY_SPACE, 0x20, 0x39, false},
    {KEY_CAPSLOCK, 0x14, 0x3A, false},
    {KEY_F1, 0x70, 0x3B, false},
    {KEY_F2, 0x71, 0x3C, false},
    {KEY_F3, 0x72, 0x3D, false},
    {KEY_F4, 0x73, 0x3E, false},
    {KEY_F5, 0x74, 0x3F, false},
    {KEY_F6, 0x75, 0x40, false},
    {KEY_F7, 0x76, 0x41, false},
    {KEY_F8, 0x77, 0x42, false},
    {KEY_F9, 0x78, 0x43, false},
    {KEY_F10, 0x79, 0x44, false},
    {KEY_NUMLOCK, 0x90, 0x45, true},
    {KEY_SCROLLLOCK, 0x91, 0x46, false},
    {KEY_KP7, 0x67, 0x47, false, 0x24},
    {KEY_KP8, 0x68, 0x48, false, 0x26},
    {KEY_KP9, 0x69, 0x49, false, 0x21},
    {KEY_KPMINUS, 0x6D, 0x4A, false},
    {KEY_KP4, 0x64, 0x4B, false, 0x25},
    {KEY_KP5, 0x65, 0x4C, false, 0x0C},
    {KEY_KP6, 0x66, 0x4D, false, 0x27},
    {KEY_KPPLUS, 0x6B, 0x4E, false},
    {KEY_KP1, 0x61, 0x4F, false, 0x23},
    {KEY_KP2, 0x62, 0x50, false, 0x28},
    {KEY_KP3, 0x63, 0x51, false, 0x22},
    {KEY_KP0, 0x60, 0x52, false, 0x2D},
    {KEY_KPDOT, 0x6E, 0x53, false, 0x2E},
    {KEY_102ND, 0xE2, 0x56, false},
    {KEY_F11, 0x7A, 0x57, false},
    {KEY_F12, 0x7B, 0x58, false},
    {KEY_RO, 0xC1, 0x73, false},
    {KEY_HENKAN, 0xFF, 0x79, false},
    {KEY_KATAKANAHIRAGANA, 0xFF, 0x70, false},
    {KEY_MUHENKAN, 0xEB, 0x7B, false},
    {KEY_KPENTER, 0x0D, 0x1C, true},
    {KEY_RIGHTCTRL, 0x11, 0x1D, true},
    {KEY_KPSLASH, 0x6F, 0x35, true},
    {KEY_SYSRQ, 0x2C, 0x37, true},
    {KEY_RIGHTALT, 0x12, 0x38, true},
    {KEY_HOME, 0x24, 0x47, true},
    {KEY_UP, 0x26, 0x48, true},
    {KEY_PAGEUP, 0x21, 0x49, true},
    {KEY_LEFT, 0x25, 0x4B, true},
    {KEY_RIGHT, 0x27, 0x4D, true},
    {KEY_END, 0x23, 0x4F, true},
    {KEY_DOWN, 0x28, 0x50, true},
    {KEY_PAGEDOWN, 0x22, 0x51, true},
    {KEY_INSERT, 0x2D, 0x52, true},
    {KEY_DELETE, 0x2E, 0x53, true},
    {KEY_MUTE, 0xAD, 0x20, true},
    {KEY_VOLUMEDOWN, 0xAE, 0x2E, true},
    {KEY_VOLUMEUP, 0xAF, 0x30, true},
    {KEY_POWER, 0xFF, 0x5E, true},
    {KEY_PAUSE, 0x13, 0x45, false},
    {KEY_KPCOMMA, 0xC2, 0x7E, false},
    {KEY_HANGEUL, 0xFF, 0x72, false},
    {KEY_HANJA, 0xE9, 0x71, false},
    {KEY_YEN, 0xFF, 0x7D, false},
    {KEY_LEFTMETA, 0x5B, 0x5B, true},
    {KEY_RIGHTMETA, 0x5C, 0x5C, true},
    {KEY_COMPOSE, 0x5D, 0x5D, true},
    {KEY_STOP, 0xA9, 0x68, true},
    {KEY_CALC, 0xB7, 0x21, true},
    {KEY_SLEEP, 0x5F, 0x5F, true},
    {KEY_WAKEUP, 0xFF, 0x63, true},
    {KEY_FILE, 0xB6, 0x6B, true},
    {KEY_MAIL, 0xB4, 0x6C, true},
    {KEY_BOOKMARKS, 0xAB, 0x66, true},
    {KEY_COMPUTER, 0xB6, 0x6B, true},
    {KEY_BACK, 0xA6, 0x6A, true},
    {KEY_FORWARD, 0xA7, 0x69, true},
    {KEY_NEXTSONG, 0xB0, 0x19, true},
    {KEY_PLAYPAUSE, 0xB3, 0x22, true},
    {KEY_PREVIOUSSONG, 0xB1, 0x10, true},
    {KEY_STOPCD, 0xB2, 0x24, true},
    {KEY_CONFIG, 0xB5, 0x6D, true},
    {KEY_HOMEPAGE, 0xAC, 0x32, true},
    {KEY_REFRESH, 0xA8, 0x67, true},
    {KEY_F13, 0x7C, 0x64, false},
    {KEY_F14, 0x7D, 0x65, false},
    {KEY_F15, 0x7E, 0x66, false},
    {KEY_F16, 0x7F, 0x67, false},
    {KEY_F17, 0x80, 0x68, false},
    {KEY_F18, 0x81, 0x69, false},
    {KEY_F19, 0x82, 0x6A, false},
    {KEY_F20, 0x83, 0x6B, false},
    {KEY_F21, 0x84, 0x6C, false},
    {KEY_F22, 0x85, 0x6D, false},
    {KEY_F23, 0x86, 0x6E, false},
    {KEY_F24, 0x87, 0x76, false},
    {KEY_SEARCH, 0xAA, 0x65, true},
    {KEY_MEDIA, 0xB5, 0x6D, true},
};

// Slots run from 0 to 255. A row with a higher code needs a larger range here, or the assertion
// below stops the build.
constexpr std::size_t kCodeRange = 256;

// Slots that no row names keep code 0, which the lookup takes as no key. KEY_ESC is 1, so index[1]
// receives the row with virtual key 0x1B. If two rows had the same code, the later one would
// replace the earlier without any message.
constexpr std::array<EvdevKey, kCodeRange> BuildIndex() {
    std::array<EvdevKey, kCodeRange> index{};
    for (const EvdevKey& key : kEvdevKeys) {
        index[key.code] = key;
    }
    return index;
}

// Code 0 is refused as well as codes past the end, because a row stored in slot 0 would look like
// an empty slot.
constexpr bool AllCodesInRange() {
    for (const EvdevKey& key : kEvdevKeys) {
        if (key.code == 0 || key.code >= kCodeRange) {
            return false;
        }
    }
    return true;
}
static_assert(AllCodesInRange());

constexpr std::array<EvdevKey, kCodeRange> kIndex = BuildIndex();

// Ctrl+Pause is Break and Alt+Print Screen is SysRq, each with a scan code of its own.
constexpr WindowsKey kBreak{0x03, 0x46, true};
// Same virtual key as the plain KEY_SYSRQ row, but with scan code 0x54 instead of 0x37 and not
// extended.
constexpr WindowsKey kSysRq{0x2C, 0x54, false};

}  // namespace

// The two key combinations are settled before Num Lock is looked at, and they replace all three
// values, whereas Num Lock replaces only the virtual key.
std::optional<WindowsKey> WindowsKeyFromEvdev(std::uint16_t evdevCode, KeyboardState state) {
    // The range test must come first, since a 16-bit code can lie far past the array: BTN_LEFT,
    // 0x110 or 272, gives nothing here without a read.
    if (evdevCode >= kCodeRange || kIndex[evdevCode].code == 0) {
        return std::nullopt;
    }
    const EvdevKey& key = kIndex[evdevCode];
    // Without Control, Pause keeps its own row: virtual key 0x13, scan code 0x45, not extended.
    if (evdevCode == KEY_PAUSE && state.control) {
        return kBreak;
    }
    if (evdevCode == KEY_SYSRQ && state.alt) {
        return kSysRq;
    }
    // Keys such as letters have 0 in numLockOffKey, so for them the Num Lock state makes no
    // difference.
    const bool navigation = key.numLockOffKey != 0 && !state.numLock;
    // With Num Lock off, KEY_KP7 gives 0x24, 0x47, false, and KEY_HOME gives 0x24, 0x47, true: the
    // extended flag is then all that separates the keypad key from the navigation key.
    return WindowsKey{navigation ? key.numLockOffKey : key.virtualKey, key.scanCode, key.extended};
}

}  // namespace tessarin
