/*
 * Paints the main window's pictures, its mask, the arrow strip and the colour swatches.
 * PaintMainPicture hands PaintMainFrame to PaintWindowPicture, which draws the frame first and the
 * controls over it. Positions stay in unscaled units throughout; the scale goes to the canvas
 * alone.
 */
#include "skingen/main_pictures.h"

#include <QLinearGradient>
#include <QPainter>

#include "skingen/canvas.h"
#include "skingen/glyph_painter.h"
#include "skingen/main_controls.h"
#include "skingen/main_frame.h"
#include "skingen/palette.h"
#include "skingen/text_painter.h"
#include "skingen/window_frame.h"

namespace tessarin::skingen {
namespace {

const QSize kMainSize(kMainWidth, kMainHeight);

void PaintPlate(QPainter& painter) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    const Box& plate = kKeyboardPlate;
    painter.setPen(QPen(palette::kCardEdge, 1));
    painter.setBrush(palette::kPlate);
    // The half pixel puts the one-pixel pen on pixel centres: x 14 and width 1036 give an outline
    // from 14.5 to 1049.5, which fills columns 14 and 1049 sharply.
    painter.drawRoundedRect(QRectF(plate.x + 0.5, plate.y + 0.5, plate.w - 1.0, plate.h - 1.0), 10,
                            10);
    // The well the G keys sit in.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x15, 0x17, 0x1C));
    // Nine pitches of 29 plus 6 make the well 267 high, from y 93 to 360.
    painter.drawRoundedRect(QRectF(kGColumnX - 3, kGFirstY - 4, kKeyPitch + 6, 9 * kGPitch + 6), 6,
                            6);
    painter.restore();
    QFont font = SkinFont(11, true);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 6);
    painter.save();
    painter.setFont(font);
    painter.setPen(QColor(0x38, 0x3D, 0x48));
    painter.drawText(QRectF(360, 60, 480, 28), Qt::AlignCenter, "TESSARIN");
    painter.restore();
}

void PaintLightingCard(QPainter& painter) {
    PaintCard(painter, kLightingCard, 10);
    painter.save();
    painter.setPen(QPen(palette::kSeparator, 1));
    const qreal left = kLightingCard.x + 14;
    const qreal right = kLightingCard.Right() - 14;
    // At .5 a one-pixel line covers a single pixel row instead of blurring over two.
    for (const qreal y : {92.5, 408.5, kLightingSeparatorY + 0.5}) {
        painter.drawLine(QLineF(left, y, right, y));
    }
    painter.restore();
}

void PaintMainFrame(QPainter& painter) {
    PaintWindowFrame(painter, kMainSize, kMainCornerRadius, kTitleBarHeight);
    PaintPlate(painter);
    PaintCard(painter, kBottomBar, 10);
    PaintLightingCard(painter);
}

}  // namespace

QImage PaintMainPicture(const ControlList& controls, Shot shot, bool background, int scale) {
    // The background overrides the shot: it is drawn at rest and unshifted, while the state
    // pictures are shifted.
    return PaintWindowPicture(kMainSize, controls, background ? Shot::Normal : shot, !background,
                              PaintMainFrame, scale);
}

QImage PaintMainMask() {
    return PaintWindowMask(kMainSize, kMainCornerRadius);
}

QImage PaintArrowPicture(int scale) {
    const int count = static_cast<int>(std::size(kArrowPictures));
    QImage picture =
        NewCanvas(QSize(kArrowWidth * count, kArrowHeight), QImage::Format_RGB32, scale);
    picture.fill(palette::kPlate);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (const ArrowPicture& arrow : kArrowPictures) {
        // The table's index, not its order, picks the cell, so it must stay below count.
        // WriteMainSkin derives the BUTTONINFO2 rectangles from the same index and width.
        const QRectF cell(arrow.index * kArrowWidth, 0, kArrowWidth, kArrowHeight);
        DrawGlyph(painter, arrow.up ? Glyph::Top : Glyph::Bottom, cell.adjusted(0, 4, 0, -4),
                  palette::kAccent);
    }
    return picture;
}

QImage PaintColourSwatch(int which, int scale) {
    const QRect swatch(0, 0, 256, 24);
    QImage picture = NewCanvas(swatch.size(), QImage::Format_RGB32, scale);
    QPainter painter(&picture);
    QLinearGradient ramp(0, 0, swatch.width(), 0);
    if (which == 0) {
        for (int step = 0; step <= 6; ++step) {
            // Stops lie 60 degrees apart, as blending is linear between them. Step 6 wraps from
            // 360 to 0, since fromHsv takes hues up to 359, and the ramp ends in red again.
            ramp.setColorAt(step / 6.0, QColor::fromHsv((step * 60) % 360, 255, 255));
        }
    } else {
        ramp.setColorAt(0, Qt::black);
        ramp.setColorAt(1, Qt::white);
    }
    painter.fillRect(swatch, ramp);
    return picture;
}

}  // namespace tessarin::skingen
