#include "skingen/focus_frame_picture.h"

#include <QPainter>

#include "skingen/canvas.h"
#include "skingen/palette.h"

namespace tessarin::skingen {

QImage PaintFocusFrame(int scale) {
    QImage frame = NewCanvas(QSize(kFocusFrameSize, kFocusFrameSize), QImage::Format_ARGB32, scale);
    frame.fill(Qt::transparent);
    QPainter painter(&frame);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(palette::kFocus, kFocusFrameWidth));
    painter.setBrush(Qt::NoBrush);
    // The pen's middle runs half its width inside the edge; the outer curve fills the corner.
    const qreal half = kFocusFrameWidth / 2.0;
    const qreal radius = kFocusFrameCorner - half;
    painter.drawRoundedRect(
        QRectF(half, half, kFocusFrameSize - kFocusFrameWidth, kFocusFrameSize - kFocusFrameWidth),
        radius, radius);
    return frame;
}

}  // namespace tessarin::skingen
