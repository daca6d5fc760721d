#pragma once

#include <QObject>
#include <QPixmap>

class QMouseEvent;
class QSlider;

namespace tessarin {

// Makes a slider draw one skin picture in place of its own look and take the pointer as the
// picture shows it: a press or a drag puts the value on the tick nearest to the pointer along
// the picture's track. The keys keep the slider's own handling, one step at a time, the page
// keys and the wheel included.
class PictureSlider : public QObject {
  public:
    explicit PictureSlider(QSlider& slider);

    void SetPicture(const QPixmap& picture);
    const QPixmap& Picture() const { return picture_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The value of the tick nearest to `x`, in the slider's coordinates: on the picture's
    // track, or on the slider's own size while it has no picture.
    int ValueAt(double x) const;
    bool OnMouse(const QMouseEvent& mouse);

    QSlider& slider_;
    QPixmap picture_;
    bool dragging_ = false;
};

}  // namespace tessarin
