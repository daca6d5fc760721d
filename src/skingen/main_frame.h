#pragma once

#include "skingen/geometry.h"

namespace tessarin::skingen {

// The main window's frame: its size and the areas its controls are grouped in.
inline constexpr int kMainWidth = 1336;
inline constexpr int kMainHeight = 512;
inline constexpr int kMainCornerRadius = 14;
inline constexpr int kTitleBarHeight = 44;

inline constexpr Box kKeyboardPlate{14, 52, 1036, 324};
inline constexpr Box kBottomBar{14, 388, 1036, 110};
inline constexpr Box kLightingCard{1064, 52, 258, 446};
inline constexpr int kLightingSeparatorY = 450;

// The keyboard picture: one key unit is kKeyPitch pixels; a key button is its cell less one
// pixel on every side.
inline constexpr int kKeyPitch = 42;
inline constexpr int kMainBlockX = 84;
inline constexpr int kNavigationBlockX = 728;
inline constexpr int kKeypadBlockX = 868;
inline constexpr int kFunctionRowY = 96;
inline constexpr int kFirstKeyRowY = 150;

// The G column left of the keyboard: nine short keys between the function row and the last row.
inline constexpr int kGColumnX = 26;
inline constexpr int kGFirstY = 97;
inline constexpr int kGPitch = 29;
inline constexpr int kUsableGKeys = 5;

}  // namespace tessarin::skingen
