/*
 * Draws a caption by moving the painter's origin to where the text's corner belongs, turning the
 * painter about that point and laying the text out from (0, 0). The text is measured as a single
 * line first, because both the rotated rectangle and single-line alignment depend on that extent.
 * Measuring and drawing share one font and one mnemonic setting, so the two agree. The painter's
 * state is restored at the end.
 */
#include "presentation/skin/button_caption.h"

#include <QFontMetrics>
#include <QPainter>

#include <cmath>
#include <numbers>

namespace tessarin {
namespace {

int Truncated(double value) {
    return static_cast<int>(value);
}

int MnemonicFlag(int format) {
    return (format & kTextNoPrefix) != 0 ? 0 : Qt::TextShowMnemonic;
}

// Centring wins when both the centre and right flags are set.
int HorizontalFlag(int format) {
    if ((format & kTextCentre) != 0) {
        return Qt::AlignHCenter;
    }
    return (format & kTextRight) != 0 ? Qt::AlignRight : Qt::AlignLeft;
}

// Where the top-left corner of a single-line text goes.
QPoint SingleLineOrigin(const QRect& rect, QSize extent, int format) {
    int x = rect.x();
    if ((format & kTextCentre) != 0) {
        // A text wider than the rectangle gets a negative offset and sticks out on both sides: 100
        // less 120 moves it 10 to the left.
        x += (rect.width() - extent.width()) / 2;
    } else if ((format & kTextRight) != 0) {
        x += rect.width() - extent.width();
    }
    int y = rect.y();
    if ((format & kTextVCentre) != 0) {
        y += (rect.height() - extent.height()) / 2;
    } else if ((format & kTextBottom) != 0) {
        y += rect.height() - extent.height();
    }
    return {x, y};
}

}  // namespace

QFont CaptionFont(const CaptionStyle& style, int dpiY) {
    QFont font(style.typeface);
    // Adding half the divisor rounds to the nearest pixel: 8 points at 96 dpi give 804 / 72, which
    // is 11.
    const int pixelHeight = (style.pointSize * dpiY + 36) / 72;
    // Qt rejects a pixel size of 0 or less, so the font then keeps its default size.
    if (pixelHeight > 0) {
        font.setPixelSize(pixelHeight);
    }
    font.setWeight(
        static_cast<QFont::Weight>(style.rotated ? kCaptionRotatedWeight : kCaptionNormalWeight));
    return font;
}

QRect RotatedCaptionRect(const QRect& rect, QSize extent, int escapement) {
    const double theta = escapement / 10.0 * std::numbers::pi / 180.0;
    const double cosine = std::cos(theta);
    const double sine = std::sin(theta);
    const double width = rect.width();
    const double height = rect.height();
    const double cx = extent.width();
    const double cy = extent.height();
    QRect result = rect;
    // With a 21 x 100 rectangle, a 60 x 12 text and an escapement of 900, the left edge moves
    // right by 10 - 6 = 4 and the bottom edge up by 20 - 0 = 20.
    if (cx * cosine < width) {
        result.setLeft(rect.left() + Truncated((width - cx * cosine) / 2) -
                       Truncated(cy * sine / 2));
    }
    // A single-line text follows this edge in full when bottom-aligned and by half when centred; a
    // top-aligned one does not, as the top edge stays.
    if (cx * sine < height) {
        result.setBottom(rect.bottom() -
                         (Truncated((height - cx * sine) / 2) - Truncated(cy * cosine / 2)));
    }
    return result;
}

void DrawCaption(QPainter& painter, const QRect& client, const QString& text,
                 const CaptionStyle& style, const QColor& colour, int dpiY) {
    const QString shown = text.left(kCaptionMaxLength);
    const QFont font = CaptionFont(style, dpiY);
    const int mnemonic = MnemonicFlag(style.format);
    const bool singleLine = (style.format & kTextSingleLine) != 0;
    const QSize extent = QFontMetrics(font).size(Qt::TextSingleLine | mnemonic, shown);
    QRect rect = client.marginsRemoved(style.insets);
    if (style.rotated) {
        rect = RotatedCaptionRect(rect, extent, style.escapement);
    }

    painter.save();
    if ((style.format & kTextNoClip) == 0) {
        // Set before the painter is moved and turned, so the clip stays upright in the client's
        // coordinates.
        painter.setClipRect(rect, Qt::IntersectClip);
    }
    painter.setFont(font);
    painter.setPen(colour);
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.translate(singleLine ? SingleLineOrigin(rect, extent, style.format) : rect.topLeft());
    // Qt turns clockwise for positive angles, hence the minus sign: 900 becomes -90 degrees.
    painter.rotate(-style.escapement / 10.0);
    if (singleLine) {
        painter.drawText(
            QRect(QPoint(0, 0), extent),
            Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip | mnemonic, shown);
    } else {
        const int wrap = (style.format & kTextWordBreak) != 0 ? Qt::TextWordWrap : 0;
        painter.drawText(
            QRect(QPoint(0, 0), rect.size()),
            HorizontalFlag(style.format) | Qt::AlignTop | Qt::TextDontClip | wrap | mnemonic,
            shown);
    }
    painter.restore();
}

}  // namespace tessarin
