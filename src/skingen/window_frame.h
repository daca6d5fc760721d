#pragma once

#include <QImage>
#include <QSize>

#include <functional>

#include "skingen/geometry.h"
#include "skingen/placed_control.h"

class QPainter;

namespace tessarin::skingen {

// A new picture of the window's size at the scale, filled with the window colour.
QImage NewWindowPicture(QSize size, int scale);

// The window's body: rounded, framed, with a darker title bar of the height.
void PaintWindowFrame(QPainter& painter, QSize size, int radius, int titleHeight);

// A framed card inside the window.
void PaintCard(QPainter& painter, const Box& box, int radius);

// The window's shape: pure white outside the rounded rectangle, black inside (one pixel a unit).
QImage PaintWindowMask(QSize size, int radius);

// A whole-window picture of the controls in one state. A button shows its picture from one
// pixel above and left of its own place, so the state pictures are drawn shifted by that pixel
// to meet the background exactly. The frame painter draws what lies under the controls.
using FramePainter = std::function<void(QPainter&)>;
QImage PaintWindowPicture(QSize size, const ControlList& controls, Shot shot, bool shifted,
                          const FramePainter& paintFrame, int scale);

}  // namespace tessarin::skingen
