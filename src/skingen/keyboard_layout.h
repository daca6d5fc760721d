#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "skingen/placed_control.h"

namespace tessarin::skingen {

// The skin key of a key button: "KEY_" and the key's slot in three upper-case hex digits;
// KEY_FN for Fn.
std::string KeyButtonSkinKey(std::uint16_t keyId);

// The G buttons, the key buttons and Fn, in window pixels.
ControlList KeyboardControls();

// Key ids of the program's key buttons that have no place in the keyboard picture.
std::vector<std::uint16_t> UnplacedKeyButtons();

}  // namespace tessarin::skingen
