/*
 * Follows a Linux key code to its Windows key and on to the layout's key id, and compares the
 * results with fixed values. PressedKeyId joins the steps: WindowsKeyFromEvdev picks the key for a
 * code and a modifier state, MakeKeyMessage packs it into keystroke flags, and KeyIdFromKeyMessage
 * reads the id back from them. One test walks a fixed list of codes; another goes the opposite way
 * and looks for described ids that no code reaches. The last test checks the packed flags
 * themselves.
 */
#include "platform/keyboard/evdev_key_table.h"

#include <linux/input-event-codes.h>

#include <gtest/gtest.h>

#include <set>

#include "model/keys/key_identity.h"
#include "platform/keyboard/key_message.h"

namespace tessarin {
namespace {

// The low byte of a key id is the scan code and 0x100 marks an extended key, so left Control is
// 0x01D and right Control, with the same scan code, is 0x11D.
struct KeyCase {
    std::uint16_t evdevCode;
    KeyId keyId;
};

// A code without a Windows key gives kNoKey, and so does a Windows key without an id; a caller
// that must tell the two apart has to ask WindowsKeyFromEvdev itself. The default state has
// NumLock on and neither Control nor Alt held.
KeyId PressedKeyId(std::uint16_t evdevCode, KeyboardState state = {}) {
    const std::optional<WindowsKey> key = WindowsKeyFromEvdev(evdevCode, state);
    if (!key) {
        return kNoKey;
    }
    const KeyMessage message = MakeKeyMessage(*key, false, false);
    return KeyIdFromKeyMessage(message.virtualKey, message.keystrokeFlags);
}

// Every key the keyboard's tables describe, with the key id a keystroke of it must give.
constexpr KeyCase kKeys[] = {
    {KEY_A, 0x01E},
    {KEY_M, 0x032},
    {KEY_Q, 0x010},
    {KEY_Z, 0x02C},
    {KEY_1, 0x002},
    {KEY_0, 0x00B},
    {KEY_ESC, 0x001},
    {KEY_MINUS, 0x00C},
    {KEY_EQUAL, 0x00D},
    {KEY_BACKSPACE, 0x00E},
    {KEY_TAB, 0x00F},
    {KEY_LEFTBRACE, 0x01A},
    {KEY_RIGHTBRACE, 0x01B},
    {KEY_ENTER, 0x01C},
    {KEY_SEMICOLON, 0x027},
    {KEY_APOSTROPHE, 0x028},
    {KEY_GRAVE, 0x029},
    {KEY_BACKSLASH, 0x02B},
    {KEY_COMMA, 0x033},
    {KEY_DOT, 0x034},
    {KEY_SLASH, 0x035},
    {KEY_SPACE, 0x039},
    {KEY_CAPSLOCK, 0x03A},
    {KEY_F1, 0x03B},
    {KEY_F10, 0x044},
    {KEY_F11, 0x057},
    {KEY_F12, 0x058},
    {KEY_F13, 0x064},
    {KEY_LEFTCTRL, 0x01D},
    {KEY_RIGHTCTRL, 0x11D},
    {KEY_LEFTSHIFT, 0x02A},
    {KEY_RIGHTSHIFT, 0x036},
    {KEY_LEFTALT, 0x038},
    {KEY_RIGHTALT, 0x138},
    {KEY_LEFTMETA, 0x15B},
    {KEY_RIGHTMETA, 0x15C},
    {KEY_COMPOSE, 0x15D},
    {KEY_SYSRQ, 0x137},
    {KEY_PAUSE, 0x045},
    {KEY_SCROLLLOCK, 0x046},
    {KEY_NUMLOCK, 0x145},
    {KEY_INSERT, 0x152},
    {KEY_DELETE, 0x153},
    {KEY_HOME, 0x147},
    {KEY_END, 0x14F},
    {KEY_PAGEUP, 0x149},
    {KEY_PAGEDOWN, 0x151},
    {KEY_UP, 0x148},
    {KEY_DOWN, 0x150},
    {KEY_LEFT, 0x14B},
    {KEY_RIGHT, 0x14D},
    {KEY_KP0, 0x052},
    {KEY_KP1, 0x04F},
    {KEY_KP5, 0x04C},
    {KEY_KP9, 0x049},
    {KEY_KPDOT, 0x053},
    {KEY_KPPLUS, 0x04E},
    {KEY_KPMINUS, 0x04A},
    {KEY_KPASTERISK, 0x037},
    {KEY_KPSLASH, 0x135},
    {KEY_KPENTER, 0x11C},
    {KEY_102ND, 0x056},
    {KEY_RO, 0x073},
    {KEY_KPCOMMA, 0x07E},
    {KEY_HANJA, 0x071},
    {KEY_HANGEUL, 0x072},
    {KEY_HENKAN, 0x079},
    {KEY_MUHENKAN, 0x07B},
    {KEY_YEN, 0x07D},
    {KEY_KATAKANAHIRAGANA, 0x070},
    {KEY_POWER, 0x15E},
    {KEY_SLEEP, 0x15F},
    {KEY_WAKEUP, 0x163},
    {KEY_MUTE, 0x120},
    {KEY_VOLUMEDOWN, 0x12E},
    {KEY_VOLUMEUP, 0x130},
    {KEY_PLAYPAUSE, 0x122},
    {KEY_STOPCD, 0x124},
    {KEY_PREVIOUSSONG, 0x110},
    {KEY_NEXTSONG, 0x119},
    {KEY_CALC, 0x121},
    {KEY_HOMEPAGE, 0x132},
    {KEY_MAIL, 0x16C},
    {KEY_COMPUTER, 0x16B},
    {KEY_FILE, 0x16B},
    {KEY_MEDIA, 0x16D},
    {KEY_CONFIG, 0x16D},
    {KEY_SEARCH, 0x165},
    {KEY_BOOKMARKS, 0x166},
    {KEY_REFRESH, 0x167},
    {KEY_STOP, 0x168},
    {KEY_FORWARD, 0x169},
    {KEY_BACK, 0x16A},
};

TEST(EvdevKeyTable, EveryDescribedKeyGivesItsKeyId) {
    for (const KeyCase& key : kKeys) {
        EXPECT_EQ(PressedKeyId(key.evdevCode), key.keyId) << "evdev code " << key.evdevCode;
    }
}

// Key ids that no key of a Linux keyboard gives: the extended right Shift, the wheel, the
// mouse buttons and the key-less functions.
bool IsKeyless(KeyId id) {
    return id == 0x136 || id == 0x161 || id == 0x162 || (id >= 0x16E && id <= 0x17E);
}

TEST(EvdevKeyTable, EveryKeyOfTheDescriptionTableCanBeTyped) {
    // A modifier can change the id a key gives, so each code is tried in several states before an
    // id counts as unreachable.
    constexpr KeyboardState kStates[] = {{}, {.numLock = false}, {.control = true}, {.alt = true}};
    std::set<KeyId> typed;
    // KEY_MAX is 0x2FF, so the loop covers the whole evdev code range.
    for (int code = 0; code < 0x300; ++code) {
        for (const KeyboardState& state : kStates) {
            typed.insert(PressedKeyId(static_cast<std::uint16_t>(code), state));
        }
    }
    for (KeyId id = 1; id < 0x180; ++id) {
        // Ids 0x080 to 0x0FF are left out, so 0x001 to 0x07F and 0x100 to 0x17F remain.
        const bool keyIdRange = id < 0x80 || id >= 0x100;
        if (keyIdRange && ListPositionFromKeyId(id) != kEmptyListRow && !IsKeyless(id)) {
            EXPECT_TRUE(typed.contains(id)) << std::hex << "key id 0x" << id;
        }
    }
}

TEST(EvdevKeyTable, ModifierStatesGiveTheKeysWindowsGives) {
    // NumLock changes the virtual key of keypad 7 from 0x67 to 0x24 (Home) but not its scan code,
    // so the id stays 0x047 and does not become the 0x147 of the separate Home key.
    EXPECT_EQ(PressedKeyId(KEY_KP7, {.numLock = false}), 0x047);
    EXPECT_EQ(PressedKeyId(KEY_KPDOT, {.numLock = false}), 0x053);
    EXPECT_EQ(WindowsKeyFromEvdev(KEY_KP7, {.numLock = false})->virtualKey, 0x24);
    EXPECT_EQ(WindowsKeyFromEvdev(KEY_KP7)->virtualKey, 0x67);
    // Here the state changes the id itself: Control turns Pause from 0x045 into 0x146, and Alt
    // turns Print Screen from 0x137 into 0x054.
    EXPECT_EQ(PressedKeyId(KEY_PAUSE, {.control = true}), 0x146);
    EXPECT_EQ(PressedKeyId(KEY_SYSRQ, {.alt = true}), 0x054);
}

TEST(EvdevKeyTable, KeysWithoutAWindowsKeyGiveNothing) {
    // KEY_MAX and 0xFFFF are the ends of the evdev range and of the 16-bit type, so a code beyond
    // the known keys has to give an empty result too.
    constexpr std::uint16_t kCodes[] = {0, KEY_KPEQUAL, KEY_MACRO, KEY_MAX, 0xFFFF};
    for (const std::uint16_t code : kCodes) {
        EXPECT_FALSE(WindowsKeyFromEvdev(code).has_value()) << code;
    }
}

TEST(EvdevKeyTable, FunctionKeysBeyondTheKeyboardsTablesGiveNoKeyId) {
    for (int code = KEY_F14; code <= KEY_F24; ++code) {
        const auto evdevCode = static_cast<std::uint16_t>(code);
        // PressedKeyId gives kNoKey for a missing Windows key as well, so this check shows that it
        // is the second step that finds no id.
        ASSERT_TRUE(WindowsKeyFromEvdev(evdevCode).has_value()) << code;
        EXPECT_EQ(PressedKeyId(evdevCode), kNoKey) << code;
    }
}

struct FlagCase {
    bool release;
    bool autoRepeat;
    std::uint32_t flags;
};

TEST(KeyMessage, FlagsCarryScanCodeExtendedBitAndTransition) {
    constexpr WindowsKey kRightControl{0x11, 0x1D, true};
    // The low word is the repeat count 1, bits 16 to 23 hold the scan code 0x1D and bit 24 is the
    // extended bit: 0x011D0001. A repeat adds bit 30 (the key was already down), giving
    // 0x411D0001; a release sets bits 30 and 31, giving 0xC11D0001.
    constexpr FlagCase kCases[] = {
        {false, false, 0x011D0001},
        {false, true, 0x411D0001},
        {true, false, 0xC11D0001},
    };
    for (const FlagCase& c : kCases) {
        const KeyMessage message = MakeKeyMessage(kRightControl, c.release, c.autoRepeat);
        EXPECT_EQ(message.virtualKey, 0x11u);
        EXPECT_EQ(message.keystrokeFlags, c.flags);
        EXPECT_EQ(IsReleaseMessage(message), c.release);
        // A release carries bit 30 as well, so that bit alone does not make a repeated press.
        EXPECT_EQ(IsRepeatedPress(message), c.autoRepeat);
    }
}

}  // namespace
}  // namespace tessarin
