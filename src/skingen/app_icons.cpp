/*
 * Paints the application and tray icons as images and lists them under their file names. The
 * drawing functions use one 64-unit grid: for the named icons NewIcon passes the scale to the
 * canvas, while a theme icon is a plain image of fixed size whose painter is scaled to that grid.
 * The lists hold functions, so building them paints nothing; an icon is drawn when its function is
 * called.
 */
#include "skingen/app_icons.h"

#include <QPainter>
#include <QRadialGradient>

#include <string>

#include "skingen/canvas.h"
#include "skingen/glyph_painter.h"
#include "skingen/palette.h"
#include "skingen/text_painter.h"

namespace tessarin::skingen {
namespace {

constexpr int kIconSize = 64;

QImage NewIcon(int scale) {
    QImage icon = NewCanvas(QSize(kIconSize, kIconSize), QImage::Format_ARGB32, scale);
    // A new QImage has undefined pixels, so the background has to be cleared before painting.
    icon.fill(Qt::transparent);
    return icon;
}

// A key cap seen from above.
void DrawCap(QPainter& painter, const QRectF& rect, const QColor& top, const QColor& side,
             const QColor& legend) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(side);
    painter.drawRoundedRect(rect, 12, 12);
    painter.setBrush(top);
    // The top face is inset more below than above, so the side shows as a thicker lower edge. For
    // the 56 by 56 cap at (4, 4) the face starts at (10, 8) and measures 44 by 42.
    painter.drawRoundedRect(rect.adjusted(6, 4, -6, -10), 8, 8);
    DrawText(painter, rect.adjusted(6, 3, -6, -10), "T", 28, true, legend, Qt::AlignCenter);
}

// Drawn on the 64-pixel grid of the icon.
void PaintApplicationIcon(QImage& icon, qreal gridScale) {
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    // Must come before the drawing, whose coordinates are in grid units.
    painter.scale(gridScale, gridScale);
    DrawCap(painter, QRectF(4, 4, 56, 56), palette::kCapTop, QColor(0x15, 0x17, 0x1C),
            palette::kAccent);
    painter.setPen(QPen(palette::kAccent, 2.5));
    painter.setBrush(Qt::NoBrush);
    // The pen is centred on the outline: 5.25 less half of 2.5 is 4, and 58.75 plus 1.25 is 60, so
    // the ring ends flush with the cap.
    painter.drawRoundedRect(QRectF(5.25, 5.25, 53.5, 53.5), 11, 11);
}

QImage ApplicationIcon(int scale) {
    QImage icon = NewIcon(scale);
    PaintApplicationIcon(icon, 1);
    return icon;
}

// The theme's icon of `size` pixels, for the desktop to show as it is.
QImage ThemeIcon(int size) {
    QImage icon(size, size, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    // The cast forces a real division; in integers 16 / 64 would be 0. Here it is 0.25, which
    // makes the 56-unit cap 14 pixels wide.
    PaintApplicationIcon(icon, size / static_cast<qreal>(kIconSize));
    return icon;
}

QImage ConnectedIcon(int scale) {
    QImage icon = NewIcon(scale);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette::kCapTop);
    painter.drawRoundedRect(QRectF(2, 14, 60, 36), 8, 8);
    DrawGlyph(painter, Glyph::Keyboard, QRectF(4, 4, 56, 56), palette::kLegend);
    painter.setPen(QPen(QColor(0x15, 0x17, 0x1C), 3));
    painter.setBrush(palette::kLedOn);
    // Drawn last, over the lower right corner of the keyboard. With half the pen it reaches 50 +
    // 10 + 1.5 = 61.5, still inside the icon, and the dark rim sets it off from the body.
    painter.drawEllipse(QPointF(50, 50), 10, 10);
    return icon;
}

QImage IndicatorIcon(int scale) {
    QImage icon = NewIcon(scale);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing, true);
    QRadialGradient glow(QPointF(32, 32), 32);
    // Even strength up to 0.55 of the radius, about 17.6 units, then fading to nothing at the
    // icon's edge. Both stops share one colour and differ in alpha alone.
    glow.setColorAt(0.55, QColor(0xFF, 0x82, 0x00, 150));
    glow.setColorAt(1, QColor(0xFF, 0x82, 0x00, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow);
    painter.drawEllipse(QPointF(32, 32), 32, 32);
    painter.setBrush(palette::kAccent);
    // Covers the middle of the glow, which stays visible mainly above and below the body.
    painter.drawRoundedRect(QRectF(2, 14, 60, 36), 8, 8);
    DrawGlyph(painter, Glyph::Keyboard, QRectF(4, 4, 56, 56), QColor(0x15, 0x17, 0x1C));
    return icon;
}

}  // namespace

std::vector<NamedPicture> PaintAppIcons() {
    return {
        {"icon_128.png", ApplicationIcon},
        {"icon_141.png", ConnectedIcon},
        {"icon_142.png", IndicatorIcon},
    };
}

std::vector<NamedPicture> PaintThemeIcons() {
    std::vector<NamedPicture> icons;
    for (const int size : kThemeIconSizes) {
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        icons.push_back({folder + "/apps/" + kThemeIconName + ".png",
                         [size](int) { return ThemeIcon(size); }, false});
    }
    return icons;
}

}  // namespace tessarin::skingen
