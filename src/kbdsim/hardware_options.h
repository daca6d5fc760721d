#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "kbdsim/keyboard_memory.h"

namespace tessarin::kbdsim {

inline constexpr std::uint16_t kDefaultFirmware = 0x0107;
inline constexpr int kDefaultMacroUnits = 32;
inline constexpr int kMaxMacroUnits = 255;

// What the keyboard is built with, as told on the command line; a field left empty keeps what
// the memory holds (the factory value, or the state file's).
struct HardwareOptions {
    std::optional<std::uint16_t> firmware;
    std::optional<int> macroUnits;                   // 1 to 255 units of 128 bytes
    std::optional<std::vector<std::uint8_t>> modes;  // at most 32 codes, none 0
};

std::vector<std::uint8_t> DefaultOfferedModes();

// Writes the given fields into the status record; a new macro capacity resizes the macro
// area, keeping the bytes both sizes share and zeroing the new ones.
void ApplyHardware(KeyboardMemory& memory, const HardwareOptions& options);

}  // namespace tessarin::kbdsim
