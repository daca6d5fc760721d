#pragma once

#include <cstdint>
#include <span>

#include "device/download/key_table_bytes.h"

namespace tessarin {

// The default key table of the process: what key sits at each position of the keyboard's
// matrix and what it does by default. It starts as the startup table and is replaced by the
// keyboard's own at each arrival; a failed read keeps the previous contents. Readers and the
// replacement may run on different threads; a reader always sees one whole table.

DeviceKeyTable CurrentDefaultKeyTable();
void ReplaceDefaultKeyTable(const DeviceKeyTable& table);
// The 378 bytes the keyboard returns (class, sub-class, code per position).
void ReplaceDefaultKeyTable(std::span<const std::uint8_t, kKeyTableByteCount> bytes);
// Back to the startup table.
void ResetDefaultKeyTable();

}  // namespace tessarin
