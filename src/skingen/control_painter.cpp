/*
 * Routes each control to the painter for its family of looks, and turns integer boxes into the
 * floating-point rectangles used for drawing.
 */
#include "skingen/control_painter.h"

namespace tessarin::skingen {

QRectF ToRectF(const Box& box) {
    return QRectF(box.x, box.y, box.w, box.h);
}

void PaintControl(QPainter& painter, const PlacedControl& control, Shot shot) {
    // Lists every Look without a default, so a compiler that warns about unhandled enumerators can
    // point at one added later; until it has a case, it draws nothing.
    switch (control.look) {
        case Look::None:
            break;
        case Look::KeyCap:
        case Look::KeyCapDisabled:
        case Look::MediaKey:
            PaintKeyCap(painter, control, shot);
            break;
        case Look::LockLed:
        case Look::BankLed:
        case Look::Plate:
        case Look::Version:
        case Look::PagePanel:
        case Look::TitleBadge:
            PaintIndicator(painter, control, shot);
            break;
        case Look::TextButton:
        case Look::Tile:
        case Look::NameTile:
        case Look::Chip:
        case Look::WindowButton:
        case Look::Link:
        case Look::Tab:
        case Look::IconButton:
        case Look::RecordButton:
            PaintButton(painter, control, shot);
            break;
    }
}

}  // namespace tessarin::skingen
