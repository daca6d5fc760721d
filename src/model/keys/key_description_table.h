#pragma once

#include <array>
#include <string_view>

#include "model/keys/key_identity.h"

namespace tessarin {

// One row per slot 0-255. Empty rows: all zero, list position kEmptyListRow, no name key.
struct KeyDescription {
    std::uint8_t virtualKey = 0;
    std::uint8_t alternateVirtualKey = 0;  // differs only on the keypad digits and point
    ListPosition listPosition = kEmptyListRow;
    DeviceKeyCode deviceKeyCode = 0;
    std::string_view nameKey;  // key in section "TEXT" of the language files; may be empty
};

const std::array<KeyDescription, kDescribedSlotCount>& KeyDescriptionTable();

}  // namespace tessarin
