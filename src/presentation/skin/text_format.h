#pragma once

namespace tessarin {

// Bits of a button caption's drawing format; the values are those the skin layouts use.
inline constexpr int kTextLeft = 0x000;
inline constexpr int kTextTop = 0x000;
inline constexpr int kTextCentre = 0x001;
inline constexpr int kTextRight = 0x002;
inline constexpr int kTextVCentre = 0x004;  // single line only
inline constexpr int kTextBottom = 0x008;   // single line only
inline constexpr int kTextWordBreak = 0x010;
inline constexpr int kTextSingleLine = 0x020;
inline constexpr int kTextNoClip = 0x100;
inline constexpr int kTextNoPrefix = 0x800;  // without it "&x" underlines x and "&&" shows "&"

// Centred both ways on a single line.
inline constexpr int kTextDefaultFormat = kTextCentre | kTextVCentre | kTextSingleLine;

}  // namespace tessarin
