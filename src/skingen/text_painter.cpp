/*
 * Sets up the skin's font and draws text with it.
 */
#include "skingen/text_painter.h"

#include <QPainter>
#include <QString>

namespace tessarin::skingen {

QFont SkinFont(int pixelSize, bool bold) {
    QFont font(kSkinFontFamily);
    // Pixels, not points, keep text independent of the screen's resolution.
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

void DrawText(QPainter& painter, const QRectF& rect, std::string_view text, int pixelSize,
              bool bold, const QColor& colour, int flags) {
    painter.save();
    painter.setFont(SkinFont(pixelSize, bold));
    painter.setPen(colour);
    painter.drawText(rect, flags,
                     QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    painter.restore();
}

}  // namespace tessarin::skingen
