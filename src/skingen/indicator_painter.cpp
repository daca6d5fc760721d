/*
 * Paints the controls that show state or decoration: lock lights, the bank pill, plates, the
 * version text, panels and the title badge. PaintIndicator turns the control's box into a
 * rectangle, picks a helper by the control's look and reads Shot::Over as "lit" or "bank B". The
 * helpers set pen and brush freely, because PaintIndicator saves the painter before them and
 * restores it afterwards.
 */
#include <QPainter>
#include <QRadialGradient>

#include "skingen/control_painter.h"
#include "skingen/glyph_painter.h"
#include "skingen/palette.h"
#include "skingen/text_painter.h"

#ifndef SKINGEN_VERSION
// Has to be a string literal, since it is joined to "v" at compile time below.
#define SKINGEN_VERSION "0.0.0"
#endif

namespace tessarin::skingen {
namespace {

// The light's centre lies 8 in from the left, so the glow of radius 8 starts at the rectangle's
// edge and ends at 16; the legend starts at 17, clear of it.
void PaintLockLed(QPainter& painter, const PlacedControl& control, const QRectF& rect, bool lit) {
    const QPointF centre(rect.left() + 8, rect.center().y());
    if (lit) {
        QRadialGradient glow(centre, 8);
        // Both stops have the same colour and differ in alpha alone, so the glow fades out at the
        // ellipse's edge without a visible rim.
        glow.setColorAt(0, QColor(0x3D, 0xE0, 0x6A, 160));
        glow.setColorAt(1, QColor(0x3D, 0xE0, 0x6A, 0));
        painter.setPen(Qt::NoPen);
        painter.setBrush(glow);
        painter.drawEllipse(centre, 8, 8);
    }
    // Set again because the unlit path skips the block above and would otherwise outline the dot
    // with the caller's pen.
    painter.setPen(Qt::NoPen);
    painter.setBrush(lit ? palette::kLedOn : palette::kLedOff);
    painter.drawEllipse(centre, 3.5, 3.5);
    DrawText(painter, rect.adjusted(17, 0, 0, 0), control.legend, 10, false,
             lit ? palette::kLegend : palette::kLegendDim, Qt::AlignLeft | Qt::AlignVCenter);
}

// The chosen half gets an accent marker. A 42 by 28 rectangle gives a pill of 40 by 20 and halves
// of 20 by 20; inset by 1.5, the marker is 17 by 17 with radius 8.5, a full circle.
void PaintBankLed(QPainter& painter, const QRectF& rect, bool bankB) {
    const QRectF pill = rect.adjusted(1, 4, -1, -4);
    painter.setPen(QPen(palette::kSeparator, 1));
    painter.setBrush(palette::kButtonDim);
    painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    const QRectF half(bankB ? pill.center().x() : pill.left(), pill.top(), pill.width() / 2,
                      pill.height());
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette::kAccent);
    painter.drawRoundedRect(half.adjusted(1.5, 1.5, -1.5, -1.5), pill.height() / 2 - 1.5,
                            pill.height() / 2 - 1.5);
    // The letters come after the marker, which would otherwise cover the chosen one.
    const QRectF a(pill.left(), pill.top(), pill.width() / 2, pill.height());
    const QRectF b(pill.center().x(), pill.top(), pill.width() / 2, pill.height());
    DrawText(painter, a, "A", 11, true, bankB ? palette::kLegendDim : palette::kLegendDown,
             Qt::AlignCenter);
    DrawText(painter, b, "B", 11, true, bankB ? palette::kLegendDown : palette::kLegendDim,
             Qt::AlignCenter);
}

void PaintPlate(QPainter& painter, const PlacedControl& control, const QRectF& rect) {
    // The half-unit inset keeps the outer half of the one-unit outline inside the rectangle.
    painter.setPen(QPen(palette::kSeparator, 1));
    painter.setBrush(palette::kButtonDim);
    painter.drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    DrawText(painter, rect, control.legend, 9, false, palette::kLegendDim, Qt::AlignCenter);
}

void PaintPanel(QPainter& painter, const QRectF& rect) {
    painter.setPen(QPen(palette::kCardEdge, 1));
    painter.setBrush(palette::kCard);
    painter.drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
}

void PaintTitleBadge(QPainter& painter, const PlacedControl& control, const QRectF& rect) {
    // A pen of 1.5 reaches 0.75 outwards, so the inset of 1 below keeps the whole outline inside
    // the rectangle.
    painter.setPen(QPen(palette::kAccent, 1.5));
    painter.setBrush(palette::kButtonDim);
    painter.drawRoundedRect(rect.adjusted(1, 1, -1, -1), 8, 8);
    DrawGlyph(painter, control.glyph, rect.adjusted(7, 7, -7, -7), palette::kAccent);
}

}  // namespace

void PaintIndicator(QPainter& painter, const PlacedControl& control, Shot shot) {
    const QRectF rect = ToRectF(control.box);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    switch (control.look) {
        case Look::LockLed:
            // The shot matters to the two lights alone; the other looks paint the same picture for
            // every shot.
            PaintLockLed(painter, control, rect, shot == Shot::Over);
            break;
        case Look::BankLed:
            PaintBankLed(painter, rect, shot == Shot::Over);
            break;
        case Look::Plate:
            PaintPlate(painter, control, rect);
            break;
        case Look::Version:
            DrawText(painter, rect, "v" SKINGEN_VERSION, 10, false, palette::kLegendDim,
                     Qt::AlignLeft | Qt::AlignVCenter);
            break;
        case Look::PagePanel:
            PaintPanel(painter, rect);
            break;
        case Look::TitleBadge:
            PaintTitleBadge(painter, control, rect);
            break;
        // A look that is not an indicator paints nothing and reports no error.
        default:
            break;
    }
    painter.restore();
}

}  // namespace tessarin::skingen
