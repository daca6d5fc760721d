#pragma once

#include <QObject>
#include <QPixmap>

class QSlider;

namespace tessarin {

// Makes a slider draw one picture in place of its own look; the slider keeps its handling of
// the pointer and the keys.
class PictureSlider : public QObject {
  public:
    explicit PictureSlider(QSlider& slider);

    void SetPicture(const QPixmap& picture);
    const QPixmap& Picture() const { return picture_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QSlider& slider_;
    QPixmap picture_;
};

}  // namespace tessarin
