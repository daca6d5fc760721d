/*
 * Turns the raw bytes of the lighting profile's record into LightingValues and gives access to the
 * pattern those values select. Limits apply to the values alone, so the record keeps the bytes as
 * they were read or stored.
 */
#include "device/lighting/lighting_mirror.h"

#include <algorithm>

namespace tessarin {
namespace {

std::uint8_t At(const SettingsRecord& record, LightingByte byte) {
    return record[static_cast<std::size_t>(byte)];
}

}  // namespace

std::span<std::uint8_t, kPatternSize> LightingMirror::CurrentPattern() {
    // Keeps the span inside the ten patterns even if the index was set without parsing; index 9
    // covers bytes 189 to 209.
    const std::size_t pattern = std::min<std::size_t>(values.pattern, kPatternCount - 1);
    return std::span<std::uint8_t, kPatternSize>(Area().data() + pattern * kPatternSize,
                                                 kPatternSize);
}

bool LightingMirror::LedSelected(int led) {
    if (led < 0 || static_cast<std::size_t>(led) >= kPatternSize * 8) {
        return false;
    }
    return (CurrentPattern()[static_cast<std::size_t>(led / 8)] >> (led % 8) & 1) != 0;
}

void ParseLightingValues(LightingMirror& mirror, bool rateAndBrush) {
    const SettingsRecord& record = mirror.Record();
    LightingValues& values = mirror.values;
    values.mode = At(record, LightingByte::Mode);
    values.brightness = std::min(At(record, LightingByte::Brightness), kLightingLevelMax);
    values.speed = std::min(At(record, LightingByte::Speed), kLightingLevelMax);
    // An index past the end selects pattern 0, not the last one: 12 becomes 0, whereas a
    // brightness of 12 becomes 5.
    const std::uint8_t pattern = At(record, LightingByte::Pattern);
    values.pattern = pattern < kPatternCount ? pattern : 0;
    values.direction = At(record, LightingByte::Direction);
    values.mediaKeysDisabled = At(record, LightingByte::MediaKeysDisabled) != 0;
    if (rateAndBrush) {
        values.reportRate = std::min(At(record, LightingByte::ReportRate), kReportRateMax);
        const std::uint8_t brush = At(record, LightingByte::Brush);
        values.brush = brush > kBrushMax ? 0 : brush;
    }
}

void StoreLightingByte(LightingMirror& mirror, LightingByte byte, std::uint8_t value) {
    mirror.Record()[static_cast<std::size_t>(byte)] = value;
    // Parsing again applies the limits: a brightness of 9 stays 9 in the record and reads as 5.
    ParseLightingValues(mirror, true);
}

}  // namespace tessarin
