/*
 * Lists the lighting panel's bitmaps as file names paired with functions that paint them at a
 * given scale. PaintLightingBitmaps takes the sizes from six placed controls and paints nothing
 * itself; the work happens when a caller runs one of the functions. Each painter starts from
 * NewBitmap, passes the scale on to it and then draws in the unscaled units of the control's box.
 */
#include "skingen/lighting_bitmaps.h"

#include <QLinearGradient>
#include <QPainter>

#include <string_view>

#include "skingen/canvas.h"
#include "skingen/glyph_painter.h"
#include "skingen/palette.h"
#include "skingen/text_painter.h"

namespace tessarin::skingen {
namespace {

// Six positions make five steps, hence the divisions by kSliderPositions - 1 below.
constexpr int kSliderPositions = 6;
// Four full groups of six, 0 to 23, and two more pictures, 24 and 25.
constexpr int kSliderPictures = 26;
constexpr int kBusyFrames = 10;

// RGB32 has no transparency, so the card colour is filled in first: it shows around rounded
// corners and is what translucent colours blend with.
QImage NewBitmap(const Box& box, int scale) {
    QImage picture = NewCanvas(QSize(box.w, box.h), QImage::Format_RGB32, scale);
    picture.fill(palette::kCard);
    return picture;
}

// A box of 46 by 26 gives a track of 43 by 19 starting at 1.5. The knob is 15 across and keeps 2
// from the track's end: its left edge is at 3.5 when off and at 44.5 - 2 - 15 = 27.5 when on.
QImage Switch(const Box& box, bool on, int scale) {
    QImage picture = NewBitmap(box, scale);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QRectF track(1.5, 3.5, box.w - 3.0, box.h - 7.0);
    const qreal radius = track.height() / 2;
    painter.setPen(QPen(on ? palette::kAccent : palette::kCapEdge, 1));
    painter.setBrush(on ? palette::kAccent : palette::kButtonDim);
    painter.drawRoundedRect(track, radius, radius);
    const qreal knob = track.height() - 4;
    const qreal x = on ? track.right() - 2 - knob : track.left() + 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(on ? QColor(Qt::white) : palette::kLegendDim);
    painter.drawEllipse(QRectF(x, track.top() + 2, knob, knob));
    return picture;
}

// A small choice button: "down" is the chosen one.
QImage Choice(const Box& box, bool down, Glyph glyph, std::string_view text, int scale) {
    QImage picture = NewBitmap(box, scale);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QRectF body(0.5, 0.5, box.w - 1.0, box.h - 1.0);
    painter.setPen(QPen(down ? palette::kAccent : palette::kCapEdge, 1));
    painter.setBrush(down ? palette::kAccent : palette::kButton);
    painter.drawRoundedRect(body, 5, 5);
    const QColor ink = down ? palette::kLegendDown : palette::kLegend;
    // Text takes precedence: the glyph is drawn only when the text is empty.
    if (!text.empty()) {
        DrawText(painter, body, text, 14, true, ink, Qt::AlignCenter);
    } else {
        // The glyph's square keeps 3 from top and bottom. In a box of 54 by 26 it is 20 wide and
        // starts at 27 - 10 = 17.
        const qreal side = box.h - 6.0;
        DrawGlyph(painter, glyph, QRectF(body.center().x() - side / 2, 3, side, side), ink);
    }
    return picture;
}

// Puts a key frame on top of a choice button. Choice's painter has ended by the time it returns,
// which matters because an image takes one active painter at a time.
QImage Brush(const Box& box, bool down, bool select, int scale) {
    QImage picture = Choice(box, down, Glyph::None, {}, scale);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QPointF centre(box.w / 2.0, box.h / 2.0);
    // A height of 26 gives a square of 14, centred in the box.
    const qreal side = box.h - 12.0;
    const QRectF square(centre.x() - side / 2, centre.y() - side / 2, side, side);
    // The frame the brush gives a key: white to select, black to leave out.
    painter.setPen(QPen(select ? QColor(Qt::white) : QColor(Qt::black), 2.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(square, 2, 2);
    return picture;
}

// The track is shortened so that the knob fits at both ends. For a box of 230 by 24 the knob is
// 18, left is 10 and span is 210, so positions lie 42 apart: position 2 is at 94 and position 5 at
// 220, where the knob and its outline end at 229.
QImage Slider(const Box& box, int position, const QColor& fill, bool dim, int scale) {
    QImage picture = NewBitmap(box, scale);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const qreal knob = box.h - 6.0;
    const qreal left = knob / 2 + 1;
    const qreal span = box.w - knob - 2;
    const qreal centreY = box.h / 2.0;
    // span is a qreal and comes first, so the division is not cut to a whole number.
    const qreal x = left + span * position / (kSliderPositions - 1);
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette::kButtonDim);
    painter.drawRoundedRect(QRectF(left, centreY - 3, span, 6), 3, 3);
    painter.setBrush(dim ? palette::kLegendDisabled : fill);
    // At position 0 the filled part has no width.
    painter.drawRoundedRect(QRectF(left, centreY - 3, x - left, 6), 3, 3);
    painter.setBrush(palette::kCapEdge);
    // The marks go over the filled part, and the knob comes last to cover the mark at its own
    // position.
    for (int tick = 0; tick < kSliderPositions; ++tick) {
        painter.drawEllipse(QPointF(left + span * tick / (kSliderPositions - 1), centreY), 1.2,
                            1.2);
    }
    painter.setPen(QPen(dim ? palette::kLegendDisabled : fill, 2));
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPointF(x, centreY), knob / 2 - 1, knob / 2 - 1);
    return picture;
}

// Ten segments with nine gaps of 2 fill the width: a box of 94 gives (94 - 18) / 10 = 7.6 for each
// segment. The lit head sits at the segment numbered like the frame, with a fading tail to its
// left.
QImage BusyFrame(const Box& box, int frame, int scale) {
    QImage picture = NewBitmap(box, scale);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const qreal gap = 2;
    const qreal width = (box.w - gap * (kBusyFrames - 1)) / kBusyFrames;
    for (int segment = 0; segment < kBusyFrames; ++segment) {
        // Adding kBusyFrames keeps the remainder from going negative and wraps the tail round. In
        // frame 0, segment 9 has distance (0 - 9 + 10) % 10 = 1.
        const int distance = (frame - segment + kBusyFrames) % kBusyFrames;
        QColor colour = palette::kButtonDim;
        if (distance < 4) {
            colour = palette::kAccent;
            // Distances 0 to 3 give alpha 255, 195, 135 and 75.
            colour.setAlpha(255 - distance * 60);
        }
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawRoundedRect(QRectF(segment * (width + gap), 1, width, box.h - 2.0), 2, 2);
    }
    return picture;
}

}  // namespace

std::vector<NamedPicture> PaintLightingBitmaps(const ControlList& mainControls) {
    // One control stands for all that share its pictures. In the layout table the left and right
    // direction controls have the same size, as do both sliders; resizing one of a pair alone
    // would make the bitmaps misfit the other.
    const PlacedControl* toggle = FindControl(mainControls, "CONTROL_DengStaPic");
    const PlacedControl* direction = FindControl(mainControls, "CONTROL_BLFXLStaPic");
    const PlacedControl* brush = FindControl(mainControls, "CONTROL_USERgjStaPic1");
    const PlacedControl* action = FindControl(mainControls, "CONTROL_LEDsjsStaPic");
    const PlacedControl* slider = FindControl(mainControls, "CONTROL_LightSlider");
    const PlacedControl* busy = FindControl(mainControls, "CONTROL_JDTStatic");
    if (!toggle || !direction || !brush || !action || !slider || !busy) {
        return {};
    }
    // The painters keep copies of the boxes: they run after this list is made.
    const Box t = toggle->box;
    const Box d = direction->box;
    const Box b = brush->box;
    const Box a = action->box;
    // The arrows are held as a view inside the returned function, so callers must pass text that
    // outlives it, such as the literals below.
    const auto choice = [d](bool down, std::string_view arrows) {
        return [d, down, arrows](int scale) { return Choice(d, down, Glyph::None, arrows, scale); };
    };
    // The ending "up" means not chosen and "down" chosen, whatever the arrow: "downup.bmp" is the
    // down arrow not chosen. "kuosan.bmp" and "julong.bmp" are the unchosen pictures without an
    // ending.
    std::vector<NamedPicture> pictures = {
        {"dengup.bmp", [t](int scale) { return Switch(t, false, scale); }},
        {"dengdown.bmp", [t](int scale) { return Switch(t, true, scale); }},
        {"leftup.bmp", choice(false, "\u2190")},
        {"leftdown.bmp", choice(true, "\u2190")},
        {"rightup.bmp", choice(false, "\u2192")},
        {"rightdown.bmp", choice(true, "\u2192")},
        {"kuosan.bmp", choice(false, "\u2190\u2192")},
        {"kuosandown.bmp", choice(true, "\u2190\u2192")},
        {"julong.bmp", choice(false, "\u2192\u2190")},
        {"julongdown.bmp", choice(true, "\u2192\u2190")},
        {"upup.bmp", choice(false, "\u2191")},
        {"updown.bmp", choice(true, "\u2191")},
        {"downup.bmp", choice(false, "\u2193")},
        {"downdown.bmp", choice(true, "\u2193")},
        {"user1up.bmp", [b](int scale) { return Brush(b, false, true, scale); }},
        {"user1down.bmp", [b](int scale) { return Brush(b, true, true, scale); }},
        {"user2up.bmp", [b](int scale) { return Brush(b, false, false, scale); }},
        {"user2down.bmp", [b](int scale) { return Brush(b, true, false, scale); }},
        {"sjsup.bmp", [a](int scale) { return Choice(a, false, Glyph::Check, {}, scale); }},
        {"sjsdown.bmp", [a](int scale) { return Choice(a, true, Glyph::Check, {}, scale); }},
    };
    // 0-5 brightness, 6-11 speed; the rest are loaded but not shown.
    const Box s = slider->box;
    for (int number = 0; number < kSliderPictures; ++number) {
        // Number 8 falls in group 1 at position 2 and is teal; 24 falls in group 4 at position 0.
        // Groups above 1 are painted dim, which overrides the fill colour.
        const int group = number / kSliderPositions;
        const QColor fill = group == 1 ? palette::kTeal : palette::kAccent;
        const int position = number % kSliderPositions;
        pictures.push_back({std::to_string(number) + ".bmp", [s, position, fill, group](int scale) {
                                return Slider(s, position, fill, group > 1, scale);
                            }});
    }
    const Box j = busy->box;
    for (int frame = 1; frame <= kBusyFrames; ++frame) {
        // File names count from 1 and frames from 0, so "jdt1.bmp" holds frame 0 and "jdt10.bmp"
        // frame 9.
        pictures.push_back({"jdt" + std::to_string(frame) + ".bmp",
                            [j, frame](int scale) { return BusyFrame(j, frame - 1, scale); }});
    }
    return pictures;
}

}  // namespace tessarin::skingen
