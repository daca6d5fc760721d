#pragma once

#include <optional>

#include "device/events/main_window_port.h"
#include "model/keys/key_identity.h"

namespace tessarin {

// The key slot a key button of the main window edits: G1-G9 give the slot of the bank, the
// key buttons the slot of their key; nothing for any other control.
std::optional<KeySlot> KeySlotForButton(int controlId, KeyBank bank);

}  // namespace tessarin
