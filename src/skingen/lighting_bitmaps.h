#pragma once

#include <QImage>

#include <string>
#include <vector>

#include "skingen/placed_control.h"

namespace tessarin::skingen {

struct NamedPicture {
    std::string fileName;
    QImage picture;
};

// Every bitmap the lighting panel and the busy indicator load, at the sizes of the main
// window's controls that show them. Empty when one of those controls has no place.
std::vector<NamedPicture> PaintLightingBitmaps(const ControlList& mainControls);

}  // namespace tessarin::skingen
