/*
 * Turns Qt key events into Windows key messages and key ids by way of the native scan code they
 * carry. The helper Key builds such an event from an evdev code. The Qt key still matters on the
 * keypad, where it gives away the NumLock state. An event without a usable code gives no message,
 * and a shortcut override gives no key id.
 */
#include "platform/keyboard/native_key_event.h"

#include <linux/input-event-codes.h>

#include <QKeyEvent>

#include <gtest/gtest.h>

namespace tessarin {
namespace {

// X11 key codes lie 8 above evdev codes: KEY_A is 30 and arrives as 38.
constexpr quint32 kX11Offset = 8;

QKeyEvent Key(QEvent::Type type, int qtKey, quint32 evdevCode,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier, bool autoRepeat = false) {
    return QKeyEvent(type, qtKey, modifiers, evdevCode + kX11Offset, 0, 0, QString(), autoRepeat);
}

TEST(NativeKeyEvent, PressReleaseAndRepeatBecomeKeystrokeFlags) {
    const auto press = KeyMessageFromKeyEvent(Key(QEvent::KeyPress, Qt::Key_A, KEY_A));
    const auto repeat =
        KeyMessageFromKeyEvent(Key(QEvent::KeyPress, Qt::Key_A, KEY_A, Qt::NoModifier, true));
    const auto release = KeyMessageFromKeyEvent(Key(QEvent::KeyRelease, Qt::Key_A, KEY_A));
    const auto repeatRelease =
        KeyMessageFromKeyEvent(Key(QEvent::KeyRelease, Qt::Key_A, KEY_A, Qt::NoModifier, true));
    ASSERT_TRUE(press && repeat && release && repeatRelease);
    // On X11, Qt reports a held key as pairs of release and press marked as auto-repeat, while
    // Windows sends presses alone, so a repeated release has to count as a repeated press.
    EXPECT_TRUE(IsRepeatedPress(*repeatRelease));
    EXPECT_EQ(*press, (KeyMessage{'A', 0x001E0001}));
    EXPECT_TRUE(IsRepeatedPress(*repeat));
    EXPECT_TRUE(IsReleaseMessage(*release));
    EXPECT_EQ(KeyIdFromKeyEvent(Key(QEvent::KeyRelease, Qt::Key_A, KEY_A)), 0x01E);
}

TEST(NativeKeyEvent, SuperMenuAndPrintScreenKeepTheirExtendedIds) {
    EXPECT_EQ(KeyIdFromKeyEvent(Key(QEvent::KeyPress, Qt::Key_Super_L, KEY_LEFTMETA)), 0x15B);
    EXPECT_EQ(KeyIdFromKeyEvent(Key(QEvent::KeyPress, Qt::Key_Super_R, KEY_RIGHTMETA)), 0x15C);
    EXPECT_EQ(KeyIdFromKeyEvent(Key(QEvent::KeyPress, Qt::Key_Menu, KEY_COMPOSE)), 0x15D);
    EXPECT_EQ(KeyIdFromKeyEvent(Key(QEvent::KeyPress, Qt::Key_Print, KEY_SYSRQ)), 0x137);
}

TEST(NativeKeyEvent, KeypadFollowsNumLockAsTheEventTellsIt) {
    // Both events name the same physical key and the same modifiers; the Qt key, a digit or Home,
    // is the one difference that tells NumLock.
    const auto digit =
        KeyMessageFromKeyEvent(Key(QEvent::KeyPress, Qt::Key_7, KEY_KP7, Qt::KeypadModifier));
    const auto home =
        KeyMessageFromKeyEvent(Key(QEvent::KeyPress, Qt::Key_Home, KEY_KP7, Qt::KeypadModifier));
    ASSERT_TRUE(digit && home);
    EXPECT_EQ(digit->virtualKey, 0x67u);
    EXPECT_EQ(home->virtualKey, 0x24u);
    EXPECT_EQ(KeyIdFromKeyEvent(Key(QEvent::KeyPress, Qt::Key_Home, KEY_KP7, Qt::KeypadModifier)),
              0x047);
    EXPECT_EQ(KeyIdFromKeyEvent(Key(QEvent::KeyPress, Qt::Key_Home, KEY_HOME)), 0x147);
}

TEST(NativeKeyEvent, EventsWithoutAUsableCodeGiveNothing) {
    // The short constructor leaves the native scan code at 0.
    EXPECT_FALSE(KeyMessageFromKeyEvent(QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier)));
    EXPECT_FALSE(KeyMessageFromKeyEvent(Key(QEvent::KeyPress, Qt::Key_unknown, KEY_MACRO)));
    // The scan code is valid here; the event type alone rules it out.
    EXPECT_EQ(KeyIdFromKeyEvent(QKeyEvent(QEvent::ShortcutOverride, Qt::Key_A, Qt::NoModifier,
                                          KEY_A + kX11Offset, 0, 0)),
              kNoKey);
}

}  // namespace
}  // namespace tessarin
