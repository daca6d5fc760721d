/*
 * Packs a Windows key and its press, repeat or release into one keystroke message.
 */
#include "platform/keyboard/key_message.h"

namespace tessarin {

KeyMessage MakeKeyMessage(WindowsKey key, bool release, bool autoRepeat) {
    std::uint32_t flags = 1;  // repeat count
    flags |= static_cast<std::uint32_t>(key.scanCode) << 16;
    if (key.extended) {
        flags |= 1u << 24;
    }
    if (release || autoRepeat) {
        flags |= 1u << 30;  // the key was down before
    }
    if (release) {
        flags |= 1u << 31;
    }
    // Releasing Escape, scan code 0x01, gives the flags 0xC0010001.
    return {key.virtualKey, flags};
}

}  // namespace tessarin
