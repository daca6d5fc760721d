/*
 * Supplies the parts shared by window pictures: the filled canvas, the frame, cards, the shape
 * mask, and PaintWindowPicture, which combines canvas, frame painter and controls. The painting
 * helpers save and restore the painter, so callers keep their own pen, brush and clip.
 */
#include "skingen/window_frame.h"

#include <QPainter>
#include <QPainterPath>

#include "skingen/canvas.h"
#include "skingen/control_painter.h"
#include "skingen/palette.h"

namespace tessarin::skingen {

QImage NewWindowPicture(QSize size, int scale) {
    QImage picture = NewCanvas(size, QImage::Format_RGB32, scale);
    picture.fill(palette::kWindow);
    return picture;
}

void PaintWindowFrame(QPainter& painter, QSize size, int radius, int titleHeight) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QRectF body(0.5, 0.5, size.width() - 1.0, size.height() - 1.0);
    QPainterPath shape;
    shape.addRoundedRect(body, radius, radius);
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette::kWindow);
    painter.drawPath(shape);
    // The clip rounds the title bar's square top corners to the body's shape.
    painter.setClipPath(shape);
    painter.setBrush(palette::kTitleBar);
    painter.drawRect(QRectF(0, 0, size.width(), titleHeight));
    painter.setPen(QPen(palette::kSeparator, 1));
    // For a title height of 44 the line lies at 43.5, the bar's last pixel row.
    painter.drawLine(QLineF(0, titleHeight - 0.5, size.width(), titleHeight - 0.5));
    // The outline is drawn unclipped, as the clip would cut off the outer half of its pen.
    painter.setClipping(false);
    painter.setPen(QPen(palette::kWindowEdge, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(shape);
    painter.restore();
}

void PaintCard(QPainter& painter, const Box& box, int radius) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(palette::kCardEdge, 1));
    painter.setBrush(palette::kCard);
    painter.drawRoundedRect(QRectF(box.x + 0.5, box.y + 0.5, box.w - 1.0, box.h - 1.0), radius,
                            radius);
    painter.restore();
}

QImage PaintWindowMask(QSize size, int radius) {
    QImage mask(size, QImage::Format_RGB32);
    mask.fill(Qt::white);
    QPainter painter(&mask);
    // Smoothed edges would add greys to a mask that must hold only black and white.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawRoundedRect(QRect(QPoint(0, 0), size), radius, radius);
    return mask;
}

QImage PaintWindowPicture(QSize size, const ControlList& controls, Shot shot, bool shifted,
                          const FramePainter& paintFrame, int scale) {
    QImage picture = NewWindowPicture(size, scale);
    QPainter painter(&picture);
    if (shifted) {
        // Moves frame and controls together, so a control at x 14 is drawn at 13.
        painter.translate(-1, -1);
    }
    paintFrame(painter);
    for (const PlacedControl& control : controls) {
        PaintControl(painter, control, shot);
    }
    return picture;
}

}  // namespace tessarin::skingen
