#pragma once

#include <QImage>
#include <QSize>

namespace tessarin::skingen {

// A picture of `size` drawn at `scale` (1, or 2 for its @2x file): scale times the pixels, with
// that device pixel ratio, so that a painter on it draws the same layout in the same units.
QImage NewCanvas(QSize size, QImage::Format format, int scale);

}  // namespace tessarin::skingen
