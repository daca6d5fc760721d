#pragma once

#include <array>

#include "model/keys/key_identity.h"

namespace tessarin {

// For each Windows virtual-key code, the slot of its key (0 = no key).
const std::array<KeySlot, 256>& VkTable();

}  // namespace tessarin
