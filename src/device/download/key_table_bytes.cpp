/*
 * Lays a key table out as flat bytes and rebuilds it with the same index arithmetic, so a table
 * taken through both functions comes back unchanged.
 */
#include "device/download/key_table_bytes.h"

namespace tessarin {

KeyTableBytes BytesOfKeyTable(const DeviceKeyTable& table) {
    KeyTableBytes bytes{};
    for (std::size_t k = 0; k < table.size(); ++k) {
        // Position 2 fills bytes 6, 7 and 8; the last position, 125, ends at byte 377.
        bytes[3 * k] = table[k].deviceClass;
        bytes[3 * k + 1] = table[k].subClass;
        bytes[3 * k + 2] = table[k].code;
    }
    return bytes;
}

DeviceKeyTable KeyTableFromBytes(std::span<const std::uint8_t, kKeyTableByteCount> bytes) {
    DeviceKeyTable table{};
    for (std::size_t k = 0; k < table.size(); ++k) {
        table[k] = {bytes[3 * k], bytes[3 * k + 1], bytes[3 * k + 2]};
    }
    return table;
}

}  // namespace tessarin
