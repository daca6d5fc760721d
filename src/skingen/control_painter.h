#pragma once

#include <QRectF>

#include "skingen/placed_control.h"

class QPainter;

namespace tessarin::skingen {

// Draws the control in its look for the picture; a control with Look::None draws nothing.
void PaintControl(QPainter& painter, const PlacedControl& control, Shot shot);

// The parts the dispatcher uses.
void PaintKeyCap(QPainter& painter, const PlacedControl& control, Shot shot);
void PaintButton(QPainter& painter, const PlacedControl& control, Shot shot);
void PaintIndicator(QPainter& painter, const PlacedControl& control, Shot shot);

QRectF ToRectF(const Box& box);

}  // namespace tessarin::skingen
