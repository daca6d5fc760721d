/*
 * Defines which HID collections of the keyboard the requests address: the selectors share the
 * match mask, vendor and product and differ only in usage page and usage.
 */
#pragma once

#include <array>
#include <cstdint>

#include "pellix/include/pellix.h"

namespace tessarin {

inline constexpr std::uint32_t kSelectorMatchAll = 0x0000000F;
inline constexpr std::uint16_t kKeyboardVendorId = 0x0C45;
inline constexpr std::uint16_t kKeyboardProductId = 0x7650;

// The keyboard's three HID collections.
inline constexpr DeviceSelector kControlSelector{
    kSelectorMatchAll, kKeyboardVendorId, kKeyboardProductId, 0xFF1C, 0x0092, 0};
// HID usage page 0x0C with usage 1 is Consumer Control.
inline constexpr DeviceSelector kConsumerSelector{
    kSelectorMatchAll, kKeyboardVendorId, kKeyboardProductId, 0x000C, 0x0001, 0};
inline constexpr DeviceSelector kBankSelector{
    kSelectorMatchAll, kKeyboardVendorId, kKeyboardProductId, 0x0008, 0x0089, 0};

// Two 32-bit and four 16-bit fields: 2 * 4 + 4 * 2 = 16.
inline constexpr std::size_t kSelectorBytes = 16;

// The selector's 16 bytes, little-endian.
std::array<std::uint8_t, kSelectorBytes> SelectorBytes(const DeviceSelector& selector);

}  // namespace tessarin
