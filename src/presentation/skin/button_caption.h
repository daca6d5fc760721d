#pragma once

#include <QColor>
#include <QFont>
#include <QMargins>
#include <QRect>
#include <QSize>
#include <QString>

#include "presentation/skin/text_format.h"

class QPainter;

namespace tessarin {

inline constexpr int kCaptionMaxLength = 259;
inline constexpr int kCaptionNormalWeight = 400;
inline constexpr int kCaptionRotatedWeight = 956;

struct CaptionStyle {
    int pointSize = 8;
    QString typeface = QStringLiteral("Tahoma Unicode MS");
    int format = kTextDefaultFormat;
    int escapement = 0;  // tenths of a degree, counter-clockwise
    bool rotated = false;
    QMargins insets;  // moves each edge of the client rectangle inwards
};

// Pixel height point size x dpiY / 72; weight 956 when rotated, else 400.
QFont CaptionFont(const CaptionStyle& style, int dpiY);

// The rectangle a rotated caption is laid out in so that it comes out centred: with θ the
// escapement and cx, cy the text's extent, the left edge moves right by
// (W - cx·cosθ) / 2 - cy·sinθ / 2 when cx·cosθ < W, and the bottom edge moves up by
// (H - cx·sinθ) / 2 - cy·cosθ / 2 when cx·sinθ < H, each term truncated towards zero.
QRect RotatedCaptionRect(const QRect& rect, QSize extent, int escapement);

// Draws the text (at most kCaptionMaxLength units) with a transparent background, laid out by
// the format in the client rectangle less the insets, and turned about the text's top-left
// corner by the escapement.
void DrawCaption(QPainter& painter, const QRect& client, const QString& text,
                 const CaptionStyle& style, const QColor& colour, int dpiY);

}  // namespace tessarin
