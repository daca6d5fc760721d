/*
 * Draws the pictures of buttons, one control in one state at a time. PaintButton turns the
 * control's box into a rectangle and picks a painter by the control's look. Most painters first
 * ask ButtonPlate or SelectablePlate for the state's colours, draw the body with DrawPlate and
 * then put a glyph or legend on it in the plate's content colour. The Disable state means dimmed
 * for some looks and selected or pressed for others. Helpers change pen and brush freely, since
 * PaintButton saves and restores the painter around them.
 */
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "skingen/control_painter.h"
#include "skingen/glyph_painter.h"
#include "skingen/palette.h"
#include "skingen/text_painter.h"

namespace tessarin::skingen {
namespace {

const QColor kCloseOver{0xC4, 0x2B, 0x1C};
const QColor kCloseDown{0x8E, 0x1F, 0x14};
const QColor kRecordRed{0xE5, 0x3E, 0x3E};

// The colours of a button body in one state; `content` is for the glyph or text that is drawn on
// top.
struct Plate {
    QColor fill;
    QColor edge;
    qreal edgeWidth;
    QColor content;
};

// The plain button body: text buttons, icon buttons, tiles. Disabled: dimmed.
Plate ButtonPlate(Shot shot) {
    switch (shot) {
        case Shot::Over:
            return {palette::kButtonOver, palette::kAccent, 1.5, palette::kAccent};
        case Shot::Down:
            return {palette::kButtonDown, palette::kAccent, 1.5, palette::kAccent};
        case Shot::Disable:
            return {palette::kButtonDim, palette::kSeparator, 1.0, palette::kLegendDisabled};
        // Leaves the switch for the return below it, which is the resting look.
        case Shot::Normal:
            break;
    }
    return {palette::kButton, palette::kCapEdge, 1.0, palette::kLegend};
}

// A button whose disable picture is its selected look.
Plate SelectablePlate(Shot shot) {
    // Over and Down are taken from ButtonPlate unchanged; just the selected and resting states
    // differ.
    if (shot == Shot::Disable) {
        return {palette::kButton, palette::kAccent, 2.0, palette::kAccent};
    }
    Plate plate = ButtonPlate(shot);
    // A resting choice is duller than a plain button, so that the selected one stands out.
    if (shot == Shot::Normal) {
        plate.content = palette::kLegendDim;
    }
    return plate;
}

void DrawPlate(QPainter& painter, const QRectF& rect, const Plate& plate, qreal radius) {
    painter.setPen(QPen(plate.edge, plate.edgeWidth));
    painter.setBrush(plate.fill);
    // The pen is centred on the outline, so half its width plus half a pixel keeps the whole edge
    // inside the rectangle. An edge of 2.0 gives an inset of 1.5, and the stroke starts 0.5 in
    // from the border.
    const qreal inset = plate.edgeWidth / 2 + 0.5;
    painter.drawRoundedRect(rect.adjusted(inset, inset, -inset, -inset), radius, radius);
}

void PaintTextButton(QPainter& painter, const QRectF& rect, Shot shot) {
    DrawPlate(painter, rect, ButtonPlate(shot), 5);
}

void PaintIconButton(QPainter& painter, const PlacedControl& control, const QRectF& rect,
                     Shot shot) {
    const Plate plate = ButtonPlate(shot);
    DrawPlate(painter, rect, plate, 5);
    // Leaves 5 pixels on each side of the shorter dimension: a 40 by 30 button gets a 20 by 20
    // glyph, centred. The button must be more than 10 pixels in both directions for the glyph to
    // have a size.
    const qreal side = std::min(rect.width(), rect.height()) - 10;
    const QRectF area(rect.center().x() - side / 2, rect.center().y() - side / 2, side, side);
    DrawGlyph(painter, control.glyph, area, plate.content);
}

void PaintRecordButton(QPainter& painter, const QRectF& rect, Shot shot) {
    DrawPlate(painter, rect, ButtonPlate(shot), 5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(shot == Shot::Disable ? palette::kLegendDisabled : kRecordRed);
    // The dot covers 10 to 20 pixels from the left edge, at half height.
    painter.drawEllipse(QPointF(rect.left() + 15, rect.center().y()), 5, 5);
}

void PaintTile(QPainter& painter, const PlacedControl& control, const QRectF& rect, Shot shot) {
    const Plate plate = SelectablePlate(shot);
    DrawPlate(painter, rect, plate, 8);
    // Disable is the selected state here, marked by a short bar near the lower edge in addition to
    // the accent outline.
    if (shot == Shot::Disable) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(palette::kAccent);
        painter.drawRoundedRect(QRectF(rect.left() + 14, rect.bottom() - 5, rect.width() - 28, 3),
                                1.5, 1.5);
    }
    // The caption is drawn by the program in the lower 26 pixels; Defaults has its caption
    // centred, so its glyph sits smaller above it.
    const bool centredCaption = control.glyph == Glyph::Defaults;
    const QRectF area = centredCaption ? QRectF(rect.center().x() - 12, rect.top() + 7, 24, 24)
                                       : QRectF(rect.center().x() - 17, rect.top() + 12, 34, 34);
    DrawGlyph(painter, control.glyph, area, plate.content);
    if (!control.legend.empty()) {
        // The legend goes over the glyph, in the same colour, with its area's top moved down 5
        // pixels; centring thus lowers the text by 2.5.
        DrawText(painter, area.adjusted(0, 5, 0, 0), control.legend, 13, true, plate.content,
                 Qt::AlignCenter);
    }
}

void PaintNameTile(QPainter& painter, const QRectF& rect, Shot shot) {
    // A name tile has no dimmed look: Disable gets the resting plate.
    const Plate plate = ButtonPlate(shot == Shot::Disable ? Shot::Normal : shot);
    DrawPlate(painter, rect, plate, 8);
    // Faint rising lines at the angle of the program's rotated caption.
    painter.save();
    // The lines are 6 pixels thick and run past the tile at both ends, so they are cut to a
    // rounded area 3 pixels inside it.
    QPainterPath clip;
    clip.addRoundedRect(rect.adjusted(3, 3, -3, -3), 6, 6);
    painter.setClipPath(clip);
    painter.setPen(QPen(QColor(255, 255, 255, shot == Shot::Normal ? 10 : 16), 6));
    // Each line moves right by 1.98 times the height while it rises, about 27 degrees. Starting
    // two heights to the left covers the upper left corner: at height 50 the first line runs from
    // 100 pixels left of the tile to 1 pixel left of it, and the next ones follow 22 pixels apart.
    for (qreal x = rect.left() - rect.height() * 2; x < rect.right(); x += 22) {
        painter.drawLine(QLineF(x, rect.bottom(), x + rect.height() * 1.98, rect.top()));
    }
    painter.restore();
}

void PaintChip(QPainter& painter, const PlacedControl& control, const QRectF& rect, Shot shot) {
    Plate plate = SelectablePlate(shot);
    if (shot == Shot::Disable) {
        // A selected chip is filled with the accent colour, where a selected tile has just the
        // outline.
        plate = {palette::kAccent, palette::kAccent, 1.0, palette::kLegendDown};
    } else if (shot == Shot::Normal) {
        // Takes back the dimmed content of SelectablePlate, so a resting chip is fully legible.
        plate.content = palette::kLegend;
    }
    DrawPlate(painter, rect, plate, 5);
    // A newline in the legend asks for two rows, a large one over a small one; without it the text
    // is centred in the chip.
    const auto split = control.legend.find('\n');
    if (split == std::string::npos) {
        DrawText(painter, rect, control.legend, 12, true, plate.content, Qt::AlignCenter);
        return;
    }
    const QRectF upper(rect.left(), rect.top() + 3, rect.width(), rect.height() * 0.55);
    // The rows overlap by 3 pixels to sit close together. In a chip 40 high the upper one spans 3
    // to 25 and the lower one 22 to 38.
    const QRectF lower(rect.left(), upper.bottom() - 3, rect.width(), rect.height() * 0.4);
    DrawText(painter, upper, std::string_view(control.legend).substr(0, split), 13, true,
             plate.content, Qt::AlignHCenter | Qt::AlignBottom);
    DrawText(painter, lower, std::string_view(control.legend).substr(split + 1), 9, false,
             plate.content, Qt::AlignHCenter | Qt::AlignTop);
}

void PaintWindowButton(QPainter& painter, const PlacedControl& control, const QRectF& rect,
                       Shot shot) {
    const bool close = control.glyph == Glyph::Close;
    QColor glyph = palette::kLegendDim;
    // Resting and disabled window buttons have no body, just the dim glyph.
    if (shot == Shot::Over || shot == Shot::Down) {
        const QColor fill =
            close ? (shot == Shot::Over ? kCloseOver : kCloseDown)
                  : (shot == Shot::Over ? palette::kButtonOver : palette::kButtonDown);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(rect, 5, 5);
        // The condition groups as (close or Over): white on the red close button and on a hovered
        // one, accent on other buttons while they are down.
        glyph = close || shot == Shot::Over ? QColor(Qt::white) : palette::kAccent;
    }
    const QRectF area(rect.center().x() - 9, rect.center().y() - 9, 18, 18);
    DrawGlyph(painter, control.glyph, area, glyph);
}

void PaintLink(QPainter& painter, const PlacedControl& control, const QRectF& rect, Shot shot) {
    // The program shows the disable picture while a link is pressed.
    const bool pressed = shot == Shot::Disable;
    // Down looks the same as Over here, because the pressed look belongs to Disable.
    const bool lit = shot == Shot::Over || shot == Shot::Down;
    // The pressed link shifts down by one pixel, glyph and word together.
    const QRectF moved = pressed ? rect.translated(0, 1) : rect;
    if (control.glyph == Glyph::Brand) {
        const QColor mark = pressed ? palette::kCapDownBottom : palette::kAccent;
        DrawGlyph(painter, Glyph::Brand, QRectF(moved.left(), moved.top() + 2, 24, 24), mark);
        const QColor word = lit ? palette::kAccent : (pressed ? mark : palette::kLegend);
        QFont font = SkinFont(15, true);
        font.setLetterSpacing(QFont::AbsoluteSpacing, 2.5);
        painter.save();
        // The mark is 24 pixels wide and the word starts at 32, which leaves a gap of 8. Font and
        // pen are set between save and restore, so they do not leak out.
        painter.setFont(font);
        painter.setPen(word);
        painter.drawText(moved.adjusted(32, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, "TESSARIN");
        painter.restore();
        return;
    }
    const QColor colour =
        lit ? palette::kAccent : (pressed ? palette::kCapDownBottom : palette::kLegendDim);
    // The glyph gets the largest centred square that fits, without the margin an icon button has.
    const qreal side = std::min(moved.width(), moved.height());
    DrawGlyph(painter, control.glyph,
              QRectF(moved.center().x() - side / 2, moved.center().y() - side / 2, side, side),
              colour);
}

void PaintTab(QPainter& painter, const QRectF& rect, Shot shot) {
    QPainterPath shape;
    // The shape reaches 8 pixels below the tab, more than its corner radius of 7. Its lower
    // corners and bottom edge thus fall outside the clip, and the tab looks open at the bottom
    // with straight sides.
    shape.addRoundedRect(rect.adjusted(0.5, 0.5, -0.5, 8), 7, 7);
    QPainterPath clip;
    clip.addRect(rect);
    const QColor fill = shot == Shot::Over      ? palette::kButtonOver
                        : shot == Shot::Down    ? palette::kCard
                        : shot == Shot::Disable ? palette::kButtonDim
                                                : palette::kButton;
    painter.save();
    painter.setClipPath(clip);
    painter.setPen(QPen(shot == Shot::Disable ? palette::kSeparator : palette::kCardEdge, 1));
    painter.setBrush(fill);
    painter.drawPath(shape);
    painter.restore();
    if (shot == Shot::Over || shot == Shot::Down) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(palette::kAccent);
        // The bar marks the top edge of a tab that is down and the bottom edge of a hovered one,
        // where it ends half a pixel above the border.
        const qreal y = shot == Shot::Down ? rect.top() + 1 : rect.bottom() - 3;
        painter.drawRoundedRect(QRectF(rect.left() + 8, y, rect.width() - 16, 2.5), 1, 1);
    }
}

}  // namespace

void PaintButton(QPainter& painter, const PlacedControl& control, Shot shot) {
    const QRectF rect = ToRectF(control.box);
    // Paired with the restore at the end, so the caller gets its pen, brush and render hints back.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    switch (control.look) {
        case Look::TextButton:
            PaintTextButton(painter, rect, shot);
            break;
        case Look::IconButton:
            PaintIconButton(painter, control, rect, shot);
            break;
        case Look::RecordButton:
            PaintRecordButton(painter, rect, shot);
            break;
        case Look::Tile:
            PaintTile(painter, control, rect, shot);
            break;
        case Look::NameTile:
            PaintNameTile(painter, rect, shot);
            break;
        case Look::Chip:
            PaintChip(painter, control, rect, shot);
            break;
        case Look::WindowButton:
            PaintWindowButton(painter, control, rect, shot);
            break;
        case Look::Link:
            PaintLink(painter, control, rect, shot);
            break;
        case Look::Tab:
            PaintTab(painter, rect, shot);
            break;
        // Looks that are not buttons draw nothing here.
        default:
            break;
    }
    painter.restore();
}

}  // namespace tessarin::skingen
