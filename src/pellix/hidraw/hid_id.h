#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tessarin::pellix {

struct HidId {
    std::uint32_t bus = 0;
    std::uint16_t vendor = 0;
    std::uint16_t product = 0;
};

// Reads a HID device's HID_ID property, "BUS:VENDOR:PRODUCT" in hexadecimal
// (e.g. "0003:00000C45:00007650").
std::optional<HidId> ParseHidId(std::string_view text);

}  // namespace tessarin::pellix
