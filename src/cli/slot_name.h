#pragma once

#include <string>

#include "model/keys/key_identity.h"

namespace tessarin::cli {

// How the tool names a key slot: the key's name for slots 0-255, "G1 (bank A)" to
// "G9 (bank B)" for the G key slots 256-273, "slot N" for the unused rest.
std::u16string SlotDisplayName(KeySlot slot);

}  // namespace tessarin::cli
