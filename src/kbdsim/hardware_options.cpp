/*
 * Lays the hardware options over an existing memory, touching just the fields that are given.
 */
#include "kbdsim/hardware_options.h"

#include <algorithm>

#include "common/byte_order.h"

namespace tessarin::kbdsim {

std::vector<std::uint8_t> DefaultOfferedModes() {
    std::vector<std::uint8_t> modes;
    for (std::uint8_t code = 1; code <= 20; ++code) {
        modes.push_back(code);
    }
    modes.push_back(254);
    return modes;
}

void ApplyHardware(KeyboardMemory& memory, const HardwareOptions& options) {
    if (options.firmware) {
        WriteU16(&memory.status[kStatusFirmware], *options.firmware);
    }
    if (options.macroUnits) {
        // Clamping keeps the count within its status byte and the area at one unit or more: 0
        // becomes 1 (128 bytes), 300 becomes 255.
        int units = std::clamp(*options.macroUnits, 1, kMaxMacroUnits);
        memory.status[kStatusMacroUnits] = static_cast<std::uint8_t>(units);
        memory.macroArea.resize(static_cast<std::size_t>(units) * kMacroUnitSize, 0);
    }
    if (options.modes) {
        auto slots = std::span(memory.status).subspan(kStatusModes, kModeSlotCount);
        // Cleared first, or a shorter list would leave old codes behind it.
        std::ranges::fill(slots, 0);
        std::size_t count = std::min(options.modes->size(), kModeSlotCount);
        std::copy_n(options.modes->begin(), count, slots.begin());
    }
}

}  // namespace tessarin::kbdsim
