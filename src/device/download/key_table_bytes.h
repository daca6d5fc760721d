#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "device/download/key_table_encoding.h"

namespace tessarin {

// A key table as the keyboard stores it: class, sub-class and code of each position in order.
inline constexpr std::size_t kKeyTableByteCount = kKeyPositionCount * sizeof(DeviceKeyRecord);
using KeyTableBytes = std::array<std::uint8_t, kKeyTableByteCount>;

KeyTableBytes BytesOfKeyTable(const DeviceKeyTable& table);
DeviceKeyTable KeyTableFromBytes(std::span<const std::uint8_t, kKeyTableByteCount> bytes);

}  // namespace tessarin
