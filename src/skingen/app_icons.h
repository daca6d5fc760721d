#pragma once

#include <vector>

#include "skingen/lighting_bitmaps.h"

namespace tessarin::skingen {

// The application icon (icon_128.png) and the tray icons for a connected keyboard
// (icon_141.png) and for an active indicator (icon_142.png): 64 by 64 with transparency.
std::vector<NamedPicture> PaintAppIcons();

}  // namespace tessarin::skingen
