#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>

#include <string_view>

class QPainter;

namespace tessarin::skingen {

// Every text of the skin is drawn in DejaVu Sans (Debian's fonts-dejavu-core).
inline constexpr const char* kSkinFontFamily = "DejaVu Sans";

QFont SkinFont(int pixelSize, bool bold);

// Draws UTF-8 text in the rectangle with the alignment flags.
void DrawText(QPainter& painter, const QRectF& rect, std::string_view text, int pixelSize,
              bool bold, const QColor& colour, int flags);

}  // namespace tessarin::skingen
