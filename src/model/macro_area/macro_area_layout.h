#pragma once

#include <cstddef>
#include <cstdint>

#include "model/profile/profile_image.h"

namespace tessarin::macro_area {

// Area header.
inline constexpr std::size_t kMagicOffset = 0;
inline constexpr std::size_t kSizeOffset = 2;
inline constexpr std::size_t kCountOffset = 4;
inline constexpr std::size_t kNamesFlagOffset = 6;
inline constexpr std::size_t kOffsetTableStart = 16;
inline constexpr std::size_t kOffsetEntrySize = 2;
// Offsets and the area size are 2-byte fields.
inline constexpr std::size_t kMaxAreaSize = 0xFFFF;

// Macro record: action count (2), loop count (1), name length (1), actions, name.
inline constexpr std::size_t kRecordHeaderSize = 4;
inline constexpr std::size_t kRecordActionCountOffset = 0;
inline constexpr std::size_t kRecordLoopCountOffset = 2;
inline constexpr std::size_t kRecordNameLengthOffset = 3;
inline constexpr std::size_t kActionRecordSize = 4;
inline constexpr std::size_t kNameUnitSize = 2;
// Longest name a block holds besides its terminator.
inline constexpr std::size_t kMaxNameLength = kMacroNameUnits - 1;

}  // namespace tessarin::macro_area
