#include "mainwindow/lighting_panel/picture_slider.h"

#include <QEvent>
#include <QPainter>
#include <QSlider>

namespace tessarin {

PictureSlider::PictureSlider(QSlider& slider) : QObject(&slider), slider_(slider) {
    slider_.installEventFilter(this);
}

void PictureSlider::SetPicture(const QPixmap& picture) {
    picture_ = picture;
    slider_.update();
}

bool PictureSlider::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &slider_ && event->type() == QEvent::Paint && !picture_.isNull()) {
        QPainter painter(&slider_);
        painter.drawPixmap(0, 0, picture_);
        return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace tessarin
