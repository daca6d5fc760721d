#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "device/commands/block_commands.h"
#include "device/lighting/lighting_modes.h"
#include "device/lighting/lighting_settings.h"

namespace tessarin {

// The lighting profile's settings as the lighting shows them.
struct LightingValues {
    std::uint8_t mode = 0;
    std::uint8_t brightness = 0;  // 0 to 5
    std::uint8_t speed = 0;       // 0 to 5
    std::uint8_t pattern = 0;     // 0 to 9
    std::uint8_t direction = 0;   // 255 or 0 as the keyboard holds it
    bool mediaKeysDisabled = false;
    std::uint8_t reportRate = 0;  // 0 to 3
    std::uint8_t brush = 0;       // 0 or 1
};

using SettingsRecord = std::array<std::uint8_t, kSettingsBlockSize>;
using KeySelectionArea = std::array<std::uint8_t, kKeyColourAreaSize>;

// The keyboard's lighting as last read or as changed since: the three settings records, the
// three key selection areas, the offered modes and the lighting profile's values.
struct LightingMirror {
    int profile = 0;  // the lighting profile, 0 to 2
    std::array<SettingsRecord, kLightingProfiles> settings{};
    std::array<KeySelectionArea, kLightingProfiles> areas{};
    OfferedModes offeredModes{};
    LightingValues values;
    bool viewOn = false;

    SettingsRecord& Record() { return settings[static_cast<std::size_t>(profile)]; }
    KeySelectionArea& Area() { return areas[static_cast<std::size_t>(profile)]; }
    // The lighting profile's pattern of the current pattern index.
    std::span<std::uint8_t, kPatternSize> CurrentPattern();
    bool LedSelected(int led);
};

// The values of the lighting profile's record. Brightness and speed above 5 read as 5, a
// pattern index above 9 as 0; with `rateAndBrush`, the report rate above 3 reads as 3 and a
// brush above 1 as 0 (without, both stay as they were).
void ParseLightingValues(LightingMirror& mirror, bool rateAndBrush);

// Puts the byte into the lighting profile's record and its value; nothing is written.
void StoreLightingByte(LightingMirror& mirror, LightingByte byte, std::uint8_t value);

}  // namespace tessarin
