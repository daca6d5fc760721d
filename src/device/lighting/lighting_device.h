#pragma once

#include <cstdint>
#include <span>

#include "device/lighting/lighting_mirror.h"

namespace tessarin {

// Reads the offered modes, the lighting profile's key selection area (when the per-key mode is
// offered) and the three settings records into the mirror and parses the lighting profile's
// values; the lighting view is read from the settings file. 0, or -1 when the status cannot
// be read: the offered modes are then empty and the rest of the mirror unchanged.
int ReadLighting(LightingMirror& mirror);
// The same without the key selection area; the report rate and brush values stay.
int ReadLightingSettings(LightingMirror& mirror);

// Each write below goes out in a session of its own and gives the command's result.

// One byte of the profile's settings block.
int WriteLightingByte(int profile, LightingByte byte, std::uint8_t value);
// Stores the byte in the mirror's lighting profile and writes it.
int SetLightingByte(LightingMirror& mirror, LightingByte byte, std::uint8_t value);
// Bytes of the lighting profile's key selection area from `offset`, as the mirror holds them.
int WriteSelectionBytes(LightingMirror& mirror, std::size_t offset, std::size_t count);

// Sets or clears the LED's bit in the current pattern and writes that byte; an LED beyond
// the pattern changes and writes nothing (-1).
int ToggleKeyInPattern(LightingMirror& mirror, int led, bool set);
// Every bit of the current pattern set (fill) or cleared, and the pattern written.
int FillCurrentPattern(LightingMirror& mirror, bool fill);

// The lighting defaults of the lighting profile, after the mode byte (1) has been written:
// the values of the defaults in the mirror; with the per-key mode offered, pattern index 0
// and the default patterns, written as bytes 0 to 215 of the area in four pieces; then the
// settings record's bytes 0 to 34. Every write is made; the result is the first that failed,
// or success.
int ResetLightingRecords(LightingMirror& mirror);

}  // namespace tessarin
