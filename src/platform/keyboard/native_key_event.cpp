#include "platform/keyboard/native_key_event.h"

#include <algorithm>
#include <iterator>

namespace tessarin {
namespace {

// X11 and Wayland number their key codes 8 above the Linux input codes.
constexpr quint32 kNativeCodeOffset = 8;

// What a keypad key reports with Num Lock off.
constexpr int kKeypadNavigation[] = {
    Qt::Key_Home, Qt::Key_Up,   Qt::Key_PageUp,   Qt::Key_Left,   Qt::Key_Clear,  Qt::Key_Right,
    Qt::Key_End,  Qt::Key_Down, Qt::Key_PageDown, Qt::Key_Insert, Qt::Key_Delete,
};

bool IsKeypadNavigation(int key) {
    return std::find(std::begin(kKeypadNavigation), std::end(kKeypadNavigation), key) !=
           std::end(kKeypadNavigation);
}

}  // namespace

std::optional<KeyMessage> KeyMessageFromKeyEvent(const QKeyEvent& event) {
    const bool release = event.type() == QEvent::KeyRelease;
    if ((!release && event.type() != QEvent::KeyPress) ||
        event.nativeScanCode() < kNativeCodeOffset) {
        return std::nullopt;
    }
    const quint32 evdevCode = event.nativeScanCode() - kNativeCodeOffset;
    if (evdevCode > 0xFFFF) {
        return std::nullopt;
    }
    KeyboardState state;
    state.numLock =
        !(event.modifiers().testFlag(Qt::KeypadModifier) && IsKeypadNavigation(event.key()));
    state.control = event.modifiers().testFlag(Qt::ControlModifier);
    state.alt = event.modifiers().testFlag(Qt::AltModifier);
    const std::optional<WindowsKey> key =
        WindowsKeyFromEvdev(static_cast<std::uint16_t>(evdevCode), state);
    if (!key) {
        return std::nullopt;
    }
    // X11 repeats a held key as release and press pairs; Windows only repeats the press.
    if (event.isAutoRepeat()) {
        return MakeKeyMessage(*key, false, true);
    }
    return MakeKeyMessage(*key, release, false);
}

KeyId KeyIdFromKeyEvent(const QKeyEvent& event) {
    const std::optional<KeyMessage> message = KeyMessageFromKeyEvent(event);
    return message ? KeyIdFromKeyMessage(message->virtualKey, message->keystrokeFlags) : kNoKey;
}

}  // namespace tessarin
