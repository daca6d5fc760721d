/*
 * Draws icons as vector line art on a 24 by 24 grid. DrawGlyph maps the grid onto the target area
 * and sets a round pen in the glyph's colour with an empty brush. DrawGridGlyph then picks the
 * strokes, in grid units, with small helpers for lines, open paths, filled shapes and letters. The
 * cases rely on that pen and brush and may change them freely, since DrawGlyph restores the
 * painter at the end.
 */
#include "skingen/glyph_painter.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <initializer_list>

#include "skingen/text_painter.h"

namespace tessarin::skingen {
namespace {

// Strokes with the painter's current pen; each inner brace at the call sites is one line as x1,
// y1, x2, y2.
void Lines(QPainter& painter, std::initializer_list<QLineF> lines) {
    for (const QLineF& line : lines) {
        painter.drawLine(line);
    }
}

// The path stays open and is never filled, so a tick or an arrow head needs no extra care about
// the brush.
void Polyline(QPainter& painter, std::initializer_list<QPointF> points) {
    const QPolygonF polygon(points);
    painter.drawPolyline(polygon);
}

// Fills without an outline, so the shape keeps its exact size instead of growing by half the pen's
// width. The save and restore matter to callers that go on drawing: VolumeDown strokes its minus
// sign with the line pen right after the filled speaker.
void FilledPolygon(QPainter& painter, const QColor& colour, std::initializer_list<QPointF> points) {
    painter.save();
    painter.setBrush(colour);
    painter.setPen(Qt::NoPen);
    painter.drawPolygon(QPolygonF(points));
    painter.restore();
}

// Takes up x 3 to 12 only, which leaves the right side, 15 to 21, for the sign that tells the
// three volume glyphs apart.
void Speaker(QPainter& painter, const QColor& colour) {
    FilledPolygon(painter, colour, {{3, 9}, {7, 9}, {12, 5}, {12, 19}, {7, 15}, {3, 15}});
}

void Keyboard(QPainter& painter, const QColor& colour) {
    painter.drawRoundedRect(QRectF(2, 6, 20, 12), 2, 2);
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    // Two rows of five small keys. The last column starts at 4.5 + 4 * 3.3 = 17.7 and ends at
    // 19.5, inside the outline's right edge at 22.
    for (int column = 0; column < 5; ++column) {
        painter.drawRect(QRectF(4.5 + column * 3.3, 8.6, 1.8, 1.8));
        painter.drawRect(QRectF(4.5 + column * 3.3, 11.4, 1.8, 1.8));
    }
    // Brings back the line pen; without it the space bar below would be drawn with no pen and not
    // appear.
    painter.restore();
    painter.drawLine(QLineF(7.5, 15.2, 16.5, 15.2));
}

// Centres bold text on the whole grid, so a frame around it has to be centred on 12, 12 as well.
void Text(QPainter& painter, const char* text, const QColor& colour, int size) {
    DrawText(painter, QRectF(0, 0, 24, 24), text, size, true, colour, Qt::AlignCenter);
}

void DrawGridGlyph(QPainter& painter, Glyph glyph, const QColor& colour) {
    // Every Glyph has a case and there is no default, so a new enumerator draws nothing until it
    // gets one here.
    switch (glyph) {
        case Glyph::None:
            break;
        case Glyph::Brand:
            painter.setBrush(colour);
            painter.drawRoundedRect(QRectF(3, 3, 18, 18), 4, 4);
            // The tile is filled with the glyph's colour, so the letter needs a dark colour of its
            // own to be seen.
            Text(painter, "T", QColor(0x15, 0x17, 0x1C), 15);
            break;
        case Glyph::Facebook:
            painter.drawRoundedRect(QRectF(3, 3, 18, 18), 4, 4);
            Text(painter, "f", colour, 15);
            break;
        case Glyph::Twitter:
            painter.drawRoundedRect(QRectF(3, 3, 18, 18), 4, 4);
            Text(painter, "t", colour, 15);
            break;
        case Glyph::Menu:
            Lines(painter, {{5, 7, 19, 7}, {5, 12, 19, 12}, {5, 17, 19, 17}});
            break;
        case Glyph::Help:
            painter.drawEllipse(QPointF(12, 12), 9, 9);
            Text(painter, "?", colour, 13);
            break;
        case Glyph::Minimise:
            Lines(painter, {{6, 16, 18, 16}});
            break;
        case Glyph::Close:
        case Glyph::Cross:
            Lines(painter, {{7, 7, 17, 17}, {17, 7, 7, 17}});
            break;
        case Glyph::Profile:
            painter.drawRoundedRect(QRectF(4, 7, 16, 13), 2, 2);
            Lines(painter, {{6, 4, 18, 4}});
            break;
        case Glyph::Defaults: {
            QPainterPath arc;
            // Moves to the arc's start first; otherwise arcTo would join it to the path's origin
            // with a straight line.
            arc.arcMoveTo(QRectF(5, 5, 14, 14), 110);
            // Angles run anticlockwise from three o'clock in degrees: from 110, just left of the
            // top, through 290 to 40, which leaves a gap of 70 at the upper right. The filled
            // triangle then covers the start as an arrow head.
            arc.arcTo(QRectF(5, 5, 14, 14), 110, 290);
            painter.drawPath(arc);
            FilledPolygon(painter, colour, {{5.5, 3.5}, {11.5, 6}, {6, 10}});
            break;
        }
        case Glyph::Macro:
            Lines(painter, {{10, 7, 20, 7}, {10, 12, 20, 12}, {10, 17, 20, 17}});
            FilledPolygon(painter, colour, {{3, 8}, {8, 12}, {3, 16}});
            break;
        case Glyph::Player:
            FilledPolygon(painter, colour, {{8, 5}, {19, 12}, {8, 19}});
            break;
        case Glyph::VolumeDown:
            Speaker(painter, colour);
            Lines(painter, {{15, 12, 21, 12}});
            break;
        case Glyph::VolumeUp:
            Speaker(painter, colour);
            Lines(painter, {{15, 12, 21, 12}, {18, 9, 18, 15}});
            break;
        case Glyph::Mute:
            Speaker(painter, colour);
            Lines(painter, {{15, 9, 21, 15}, {21, 9, 15, 15}});
            break;
        case Glyph::Keyboard:
            Keyboard(painter, colour);
            break;
        case Glyph::Media:
            painter.setBrush(colour);
            painter.drawEllipse(QPointF(8, 17), 3, 2.4);
            painter.setBrush(Qt::NoBrush);
            Polyline(painter, {{11, 17}, {11, 5}, {18, 8}});
            break;
        case Glyph::Function:
            Text(painter, "Fn", colour, 11);
            painter.drawRoundedRect(QRectF(2, 5, 20, 14), 3, 3);
            break;
        case Glyph::Eraser:
            painter.drawPolygon(QPolygonF({{3, 14}, {11, 6}, {18, 13}, {10, 21}}));
            Lines(painter, {{7, 10, 14, 17}, {12, 21, 21, 21}});
            break;
        case Glyph::OnScreenKeyboard:
            Keyboard(painter, colour);
            // Drawn after the keyboard so that the pointer lies on top of its lower right corner.
            FilledPolygon(painter, colour, {{15, 14}, {22, 19}, {18.5, 19.5}, {17, 23}});
            break;
        case Glyph::Plus:
            Lines(painter, {{12, 6, 12, 18}, {6, 12, 18, 12}});
            break;
        case Glyph::Minus:
            Lines(painter, {{6, 12, 18, 12}});
            break;
        case Glyph::Record:
            painter.setBrush(colour);
            painter.drawEllipse(QPointF(12, 12), 5, 5);
            break;
        case Glyph::Trash:
            Lines(painter, {{4, 7, 20, 7}, {10, 11, 10, 17}, {14, 11, 14, 17}});
            Polyline(painter, {{9.5, 7}, {9.5, 4.5}, {14.5, 4.5}, {14.5, 7}});
            Polyline(painter, {{6.5, 7}, {7.5, 20}, {16.5, 20}, {17.5, 7}});
            break;
        case Glyph::Sweep:
            Lines(painter, {{3, 7, 12, 7},
                            {3, 12, 12, 12},
                            {3, 17, 12, 17},
                            {15, 9, 21, 15},
                            {21, 9, 15, 15}});
            break;
        case Glyph::Top:
            Lines(painter, {{6, 5, 18, 5}, {12, 9, 12, 20}});
            Polyline(painter, {{7, 14}, {12, 9}, {17, 14}});
            break;
        case Glyph::Up:
            Polyline(painter, {{6, 15}, {12, 9}, {18, 15}});
            break;
        case Glyph::Down:
            Polyline(painter, {{6, 9}, {12, 15}, {18, 9}});
            break;
        case Glyph::Bottom:
            Lines(painter, {{6, 19, 18, 19}, {12, 4, 12, 15}});
            Polyline(painter, {{7, 10}, {12, 15}, {17, 10}});
            break;
        case Glyph::Folder:
            painter.drawPolygon(
                QPolygonF({{3, 6}, {9, 6}, {11, 8.5}, {21, 8.5}, {21, 19}, {3, 19}}));
            Lines(painter, {{3, 11, 21, 11}});
            break;
        case Glyph::NewFile:
            painter.drawPolygon(QPolygonF({{5, 3}, {13, 3}, {18, 8}, {18, 21}, {5, 21}}));
            Polyline(painter, {{13, 3}, {13, 8}, {18, 8}});
            Lines(painter, {{11.5, 11, 11.5, 18}, {8, 14.5, 15, 14.5}});
            break;
        case Glyph::Check:
            Polyline(painter, {{5, 12.5}, {10, 17.5}, {19, 7}});
            break;
        case Glyph::Apply:
            painter.drawRoundedRect(QRectF(3, 3, 18, 18), 4, 4);
            Polyline(painter, {{7.5, 12.5}, {10.5, 15.5}, {16.5, 8.5}});
            break;
    }
}

}  // namespace

void DrawGlyph(QPainter& painter, Glyph glyph, const QRectF& area, const QColor& colour) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    // The smaller side decides, so the glyph keeps its proportions: an area of 48 by 30 gives 30 /
    // 24 = 1.25, a glyph 30 units square with 9 free on the left and right.
    const qreal scale = std::min(area.width(), area.height()) / 24.0;
    // Qt applies the last of these steps to a point first: the grid's middle moves to the origin,
    // is scaled there, and then goes to the area's centre. In another order the offsets would be
    // scaled wrongly and the glyph would leave its place.
    painter.translate(area.center());
    painter.scale(scale, scale);
    painter.translate(-12, -12);
    // The width is in grid units and grows with the scale, so at 1.25 the lines are 2.5 wide.
    painter.setPen(QPen(colour, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    DrawGridGlyph(painter, glyph, colour);
    painter.restore();
}

}  // namespace tessarin::skingen
