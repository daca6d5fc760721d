#pragma once

#include <QColor>
#include <QLabel>

namespace tessarin {

// A label drawn in its own colour on a transparent background, so the dialog's picture shows
// through.
class ColorStatic : public QLabel {
  public:
    explicit ColorStatic(QWidget* parent = nullptr);

    // Takes effect at once.
    void SetTextColour(const QColor& colour);
    const QColor& TextColour() const { return colour_; }

  private:
    QColor colour_{Qt::white};
};

}  // namespace tessarin
