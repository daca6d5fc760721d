#pragma once

#include <vector>

#include "skingen/named_picture.h"
#include "skingen/placed_control.h"

namespace tessarin::skingen {

// Every bitmap the lighting panel and the busy indicator load, at the sizes of the main
// window's controls that show them. Empty when one of those controls has no place.
std::vector<NamedPicture> PaintLightingBitmaps(const ControlList& mainControls);

}  // namespace tessarin::skingen
