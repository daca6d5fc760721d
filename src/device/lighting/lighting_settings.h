#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace tessarin {

// The bytes of a profile's 42-byte settings block that the lighting reads and writes. The
// others belong to the keyboard and are carried as read.
enum class LightingByte : std::uint8_t {
    Mode = 0,
    Brightness = 1,
    Speed = 2,
    Pattern = 3,
    Direction = 4,
    MediaKeysDisabled = 10,
    ReportRate = 15,
    Brush = 16,
};

inline constexpr int kLightingProfiles = 3;
inline constexpr std::uint8_t kLightingLevelMax = 5;  // brightness and speed
inline constexpr std::uint8_t kReportRateMax = 3;
inline constexpr std::uint8_t kBrushMax = 1;
inline constexpr std::uint8_t kDirectionForward = 255;
inline constexpr std::uint8_t kDirectionBackward = 0;

// The key selection area: ten patterns of 21 bytes, one bit per LED index.
inline constexpr std::size_t kPatternSize = 21;
inline constexpr std::size_t kPatternCount = 10;
inline constexpr std::size_t kPatternBytes = kPatternSize * kPatternCount;  // 210
inline constexpr std::uint8_t kFnLedIndex = 61;

// What the defaults write of the settings block (mode 1, brightness 5, speed 3, zeros).
inline constexpr std::size_t kResetRecordSize = 35;
// The part of the key selection area read and reset, in pieces of this size.
inline constexpr std::size_t kAreaPieceSize = 54;
inline constexpr std::size_t kAreaPieces = 4;

// The patterns a reset puts into a profile's key selection area.
const std::array<std::uint8_t, 256>& DefaultPatterns();

}  // namespace tessarin
