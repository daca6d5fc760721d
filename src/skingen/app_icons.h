#pragma once

#include <array>
#include <vector>

#include "skingen/named_picture.h"

namespace tessarin::skingen {

// The application icon (icon_128.png) and the tray icons for a connected keyboard
// (icon_141.png) and for an active indicator (icon_142.png): 64 by 64 with transparency.
std::vector<NamedPicture> PaintAppIcons();

// The application icon for the desktop's icon theme: <N>x<N>/apps/tessarin.png at the usual
// sizes of the hicolor theme, each drawn once at its own size.
inline constexpr std::array<int, 8> kThemeIconSizes = {16, 22, 24, 32, 48, 64, 128, 256};
inline constexpr const char* kThemeIconName = "tessarin";
std::vector<NamedPicture> PaintThemeIcons();

}  // namespace tessarin::skingen
