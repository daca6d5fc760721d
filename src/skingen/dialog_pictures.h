#pragma once

#include <vector>

#include "skingen/named_picture.h"
#include "skingen/placed_control.h"

namespace tessarin::skingen {

ControlList CompositeControls();
ControlList ProfileControls();

// Background, mask and the five sets of four state pictures of the key assignment dialog.
std::vector<NamedPicture> PaintCompositePictures();

// Background, mask and the three state pictures of the profile manager.
std::vector<NamedPicture> PaintProfilePictures();

}  // namespace tessarin::skingen
