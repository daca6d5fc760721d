#pragma once

#include <QImage>

#include "skingen/placed_control.h"

namespace tessarin::skingen {

// The background (unshifted, at rest) or one of the four state pictures of the main window.
QImage PaintMainPicture(const ControlList& controls, Shot shot, bool background, int scale);
QImage PaintMainMask();

// The flip group's arrows side by side: up left, up right, down left, down right.
QImage PaintArrowPicture(int scale);

// Colour swatches: a hue spectrum (0) and a brightness ramp (1).
QImage PaintColourSwatch(int which, int scale);

}  // namespace tessarin::skingen
