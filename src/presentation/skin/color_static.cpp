/*
 * Sets the text colour in the label's own palette for the active and inactive groups only, so a
 * disabled label keeps its usual disabled colour.
 */
#include "presentation/skin/color_static.h"

#include <QPalette>

namespace tessarin {

ColorStatic::ColorStatic(QWidget* parent) : QLabel(parent) {
    setAutoFillBackground(false);
    SetTextColour(colour_);
}

void ColorStatic::SetTextColour(const QColor& colour) {
    colour_ = colour;
    QPalette palette = this->palette();
    palette.setColor(QPalette::Active, QPalette::WindowText, colour);
    palette.setColor(QPalette::Inactive, QPalette::WindowText, colour);
    setPalette(palette);
    repaint();
}

}  // namespace tessarin
