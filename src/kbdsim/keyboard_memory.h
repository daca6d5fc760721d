#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace tessarin::kbdsim {

inline constexpr std::size_t kProfileCount = 3;
inline constexpr std::size_t kStatusSize = 48;
inline constexpr std::size_t kSettingsBlockSize = 42;
inline constexpr std::size_t kColourAreaSize = 256;
inline constexpr std::size_t kKeyTableSize = 378;
inline constexpr std::size_t kKeyTableStride = 512;
inline constexpr std::size_t kMacroUnitSize = 128;

// Fields of the status record.
inline constexpr std::size_t kStatusFirmware = 8;
inline constexpr std::size_t kStatusActiveProfile = 10;
inline constexpr std::size_t kStatusMacroUnits = 11;
inline constexpr std::size_t kStatusModes = 16;
inline constexpr std::size_t kModeSlotCount = 32;

// Everything the keyboard keeps, as the commands address it.
struct KeyboardMemory {
    std::array<std::uint8_t, kStatusSize> status{};
    std::array<std::uint8_t, kProfileCount * kSettingsBlockSize> settings{};
    std::array<std::uint8_t, kProfileCount * kColourAreaSize> colours{};
    std::array<std::array<std::uint8_t, kKeyTableSize>, kProfileCount> keyTables{};
    std::vector<std::uint8_t> macroArea;
    std::array<std::uint8_t, kKeyTableSize> defaultKeyTable{};

    friend bool operator==(const KeyboardMemory&, const KeyboardMemory&) = default;
};

enum class MemoryArea { Status, Settings, Colours, KeyTables, MacroArea, DefaultKeyTable };

// The bytes [address, address + length) of an area; nothing when any of them lies outside it.
// Key tables are addressed as table × 512 + offset; the gaps between them are outside.
std::optional<std::span<std::uint8_t>> ResolveBytes(KeyboardMemory& memory, MemoryArea area,
                                                    std::size_t address, std::size_t length);

// The bytes from `address` to the end of the area (or of its key table), for reads that
// always answer a full payload. Empty when the address lies outside.
std::span<const std::uint8_t> BytesFrom(KeyboardMemory& memory, MemoryArea area,
                                        std::size_t address);

std::uint8_t ActiveProfile(const KeyboardMemory& memory);

}  // namespace tessarin::kbdsim
