/*
 * Paints one key cap, square or round, for one of the four state pictures. PaintKeyCap takes its
 * colours from ColoursFor, then works from back to front: halo, gradient body, highlight line,
 * glyph or legend, and last the dot of an assigned key. A glyph wins over a legend; DrawLegend
 * runs only when there is none. All of it happens between save and restore, so the caller's pen,
 * brush and hints come back unchanged.
 */
#include <QLinearGradient>
#include <QPainter>
#include <QString>

#include "skingen/control_painter.h"
#include "skingen/glyph_painter.h"
#include "skingen/palette.h"
#include "skingen/text_painter.h"

namespace tessarin::skingen {
namespace {

struct CapColours {
    QColor top;
    QColor bottom;
    QColor edge;
    QColor legend;
};

CapColours ColoursFor(Look look, Shot shot) {
    // Tested before the state, so this look gets the same colours in all four pictures. Equal top
    // and bottom colours make the later gradient flat.
    if (look == Look::KeyCapDisabled) {
        return {palette::kCapDisabled, palette::kCapDisabled, palette::kSeparator,
                palette::kLegendDisabled};
    }
    switch (shot) {
        case Shot::Over:
            return {palette::kCapOverTop, palette::kCapOverBottom, palette::kAccent,
                    palette::kLegendOver};
        case Shot::Down:
            return {palette::kCapDownTop, palette::kCapDownBottom, palette::kCapDownBottom,
                    palette::kLegendDown};
        // For key caps the disable picture means "assigned", so it gets strong colours rather than
        // dimmed ones.
        case Shot::Disable:
            return {palette::kCapAssignedTop, palette::kCapAssignedBottom,
                    palette::kCapAssignedBottom, palette::kLegendAssigned};
        case Shot::Normal:
            break;
    }
    return {palette::kCapTop, palette::kCapBottom, palette::kCapEdge, palette::kLegend};
}

void DrawLegend(QPainter& painter, const QRectF& face, const std::string& legend,
                const QColor& colour) {
    const auto split = legend.find('\n');
    if (split != std::string::npos) {
        const qreal half = face.height() / 2;
        // The two parts overlap by one unit, which draws the lines closer together: a face 32 high
        // at y 0 gives an upper part from 1 to 16 and a lower one from 15 to 31.
        const QRectF upper(face.x(), face.y() + 1, face.width(), half - 1);
        const QRectF lower(face.x(), face.y() + half - 1, face.width(), half);
        const int size = face.height() < 36 ? 9 : 11;
        DrawText(painter, upper, std::string_view(legend).substr(0, split), size, false, colour,
                 Qt::AlignCenter);
        DrawText(painter, lower, std::string_view(legend).substr(split + 1), size, false, colour,
                 Qt::AlignCenter);
        return;
    }
    // One character large, numbered keys (F1, G1) bold, words small.
    const bool numbered = legend.size() >= 2 && (legend[0] == 'F' || legend[0] == 'G') &&
                          legend[1] >= '0' && legend[1] <= '9';
    // Counts UTF-16 units after decoding, not bytes: an arrow sign takes three bytes in UTF-8 but
    // is one unit, so it still gets the large size.
    const bool single =
        QString::fromUtf8(legend.data(), static_cast<qsizetype>(legend.size())).size() == 1;
    const int size = single ? (face.height() < 30 ? 12 : 15) : (numbered ? 12 : 10);
    DrawText(painter, face, legend, size, single || numbered, colour, Qt::AlignCenter);
}

}  // namespace

void PaintKeyCap(QPainter& painter, const PlacedControl& control, Shot shot) {
    const CapColours colours = ColoursFor(control.look, shot);
    const QRectF cell = ToRectF(control.box);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    const bool round = control.look == Look::MediaKey;
    const qreal side = std::min(cell.width(), cell.height()) - 4;
    QRectF cap =
        round ? QRectF(cell.center().x() - side / 2, cell.center().y() - side / 2, side, side)
              : cell.adjusted(1.5, 1.5, -1.5, -1.5);
    const qreal radius = round ? side / 2 : 5;
    if (shot == Shot::Over && control.look != Look::KeyCapDisabled) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(palette::kAccentSoft);
        // Grows the cap by the 1.5 taken off the cell, so a square cap's halo ends exactly at the
        // cell's edge. It must come before the body, which covers its middle.
        painter.drawRoundedRect(cap.adjusted(-1.5, -1.5, 1.5, 1.5), radius + 1.5, radius + 1.5);
    }
    QLinearGradient fill(cap.topLeft(), cap.bottomLeft());
    fill.setColorAt(0, colours.top);
    fill.setColorAt(1, colours.bottom);
    painter.setBrush(fill);
    painter.setPen(QPen(colours.edge, shot == Shot::Over ? 1.6 : 1.0));
    painter.drawRoundedRect(cap, radius, radius);
    if (shot == Shot::Normal && control.look != Look::KeyCapDisabled) {
        painter.setPen(QPen(QColor(255, 255, 255, 22), 1.0));
        painter.drawLine(
            QLineF(cap.left() + radius, cap.top() + 1.5, cap.right() - radius, cap.top() + 1.5));
    }
    // The larger bottom margin lifts the legend: in a cap 30 high the face runs from 1 to 27, with
    // its middle at 14 instead of 15. The shift for the down picture brings it back to 15, so the
    // legend seems to sink.
    QRectF face = cap.adjusted(2, 1, -2, -3);
    if (shot == Shot::Down) {
        face.translate(0, 1);
    }
    if (control.glyph != Glyph::None) {
        DrawGlyph(painter, control.glyph, face.adjusted(5, 5, -5, -3), colours.legend);
    } else {
        DrawLegend(painter, face, control.legend, colours.legend);
    }
    if (shot == Shot::Disable && control.look != Look::KeyCapDisabled) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 255, 255, 220));
        const QPointF dot = round ? QPointF(cap.right() - 4, cap.top() + 4)
                                  : QPointF(cap.right() - 5, cap.top() + 5);
        painter.drawEllipse(dot, 2.2, 2.2);
    }
    painter.restore();
}

}  // namespace tessarin::skingen
