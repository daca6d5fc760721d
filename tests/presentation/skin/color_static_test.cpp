/*
 * Checks that a label starts with white text, takes a new colour and leaves the parent's
 * background visible around its letters.
 */
#include "presentation/skin/color_static.h"

#include <QWidget>

#include <gtest/gtest.h>

#include "presentation/skin/skin_pictures.h"

namespace tessarin {
namespace {

// Looks for an exact match, so blended pixels at the edges of letters do not count.
bool Holds(const QImage& image, QRgb colour) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == colour) {
                return true;
            }
        }
    }
    return false;
}

TEST(ColorStatic, DrawsItsColourOverTheParentsPicture) {
    QWidget parent;
    parent.resize(120, 40);
    // Without this the parent would not paint its palette colour itself.
    parent.setAutoFillBackground(true);
    QPalette palette = parent.palette();
    palette.setColor(QPalette::Window, QColor(200, 0, 0));
    parent.setPalette(palette);
    ColorStatic label(&parent);
    label.setGeometry(0, 0, 120, 40);
    label.setText(QStringLiteral("MMMM"));
    EXPECT_EQ(label.TextColour(), QColor(Qt::white));

    label.SetTextColour(QColor(0, 255, 0));
    // Grabbing the parent draws both widgets; the corner pixel lies inside the label but away from
    // its text.
    const QImage shown = parent.grab().toImage();
    EXPECT_EQ(shown.pixel(119, 0), qRgb(200, 0, 0));
    EXPECT_TRUE(Holds(shown, qRgb(0, 255, 0)));
}

}  // namespace
}  // namespace tessarin
