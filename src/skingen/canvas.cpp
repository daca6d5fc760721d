/*
 * Allocates a scaled image whose pixels stay uninitialised until the caller fills or paints them.
 */
#include "skingen/canvas.h"

namespace tessarin::skingen {

QImage NewCanvas(QSize size, QImage::Format format, int scale) {
    QImage canvas(size * scale, format);
    canvas.setDevicePixelRatio(scale);
    return canvas;
}

}  // namespace tessarin::skingen
