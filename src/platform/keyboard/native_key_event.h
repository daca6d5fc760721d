#pragma once

#include <QKeyEvent>

#include <optional>

#include "model/keys/key_identity.h"
#include "platform/keyboard/key_message.h"

namespace tessarin {

// The keystroke message of a key press or release event of the window system. X11 and Wayland
// give the Linux input key code + 8 as the native scan code. Nothing for other events and for
// keys without a Windows key. Every auto-repeated event is a repeated press.
std::optional<KeyMessage> KeyMessageFromKeyEvent(const QKeyEvent& event);

// KeyIdFromKeyMessage of the event's message; kNoKey when there is none.
KeyId KeyIdFromKeyEvent(const QKeyEvent& event);

}  // namespace tessarin
