#pragma once

#include <QColor>
#include <QRectF>

#include "skingen/geometry.h"

class QPainter;

namespace tessarin::skingen {

// Draws the glyph centred in the area, in line art of the colour, scaled from a 24 by 24 grid.
void DrawGlyph(QPainter& painter, Glyph glyph, const QRectF& area, const QColor& colour);

}  // namespace tessarin::skingen
