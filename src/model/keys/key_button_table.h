#pragma once

#include <array>

#include "model/keys/key_identity.h"

namespace tessarin {

// The key buttons of the main window's keyboard picture, in the order they are walked.
struct KeyButton {
    int controlId = 0;
    KeyId keyId = 0;  // the four multimedia buttons carry slot-form ids (0x0ED, 0x0AE, ...)
    std::uint8_t ledIndex = 0;
};

inline constexpr std::size_t kKeyButtonCount = 108;
const std::array<KeyButton, kKeyButtonCount>& KeyButtonTable();

}  // namespace tessarin
