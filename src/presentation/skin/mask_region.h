#pragma once

#include <QImage>
#include <QRegion>

namespace tessarin {

// Rectangles combined into the region at a time.
inline constexpr int kMaskRegionBlock = 2000;

// The window shape of a skinned dialog: every pixel of the mask picture whose colour is not
// pure white (alpha is not looked at), built row by row from runs of such pixels; rows with
// the same runs share their rectangles.
QRegion RegionFromMask(const QImage& mask);

}  // namespace tessarin
