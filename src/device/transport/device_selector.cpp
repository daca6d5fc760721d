/*
 * Lays a device selector out as a fixed 16-byte sequence.
 */
#include "device/transport/device_selector.h"

#include "common/byte_order.h"

namespace tessarin {

std::array<std::uint8_t, kSelectorBytes> SelectorBytes(const DeviceSelector& selector) {
    // Each field goes to a fixed offset, whatever padding the struct has: vendor ID 0x0C45 becomes
    // 45 0C at bytes 4 and 5.
    std::array<std::uint8_t, kSelectorBytes> bytes{};
    WriteU32(&bytes[0], selector.matchMask);
    WriteU16(&bytes[4], selector.vendorId);
    WriteU16(&bytes[6], selector.productId);
    WriteU16(&bytes[8], selector.usagePage);
    WriteU16(&bytes[10], selector.usage);
    WriteU32(&bytes[12], selector.reserved);
    return bytes;
}

}  // namespace tessarin
