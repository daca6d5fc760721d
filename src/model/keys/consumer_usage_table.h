#pragma once

#include <array>
#include <cstdint>

#include "model/keys/key_identity.h"

namespace tessarin {

// Device key code 0xC0 + i stands for consumer usage i of this table.
inline constexpr std::uint8_t kConsumerDeviceKeyCodeBase = 0xC0;
const std::array<std::uint16_t, 18>& ConsumerUsageTable();

}  // namespace tessarin
