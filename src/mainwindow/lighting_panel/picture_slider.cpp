/*
 * Filters a slider's events so that it paints a picture and follows the pointer along it. Mouse
 * positions are turned into ticks by ValueAt and set on the slider itself, so its own signals
 * report the change. Events other than painting and the mouse pass through to the slider.
 */
#include "mainwindow/lighting_panel/picture_slider.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QSlider>

#include "presentation/skin/slider_track.h"

namespace tessarin {

// The slider becomes the parent and deletes this object with itself.
PictureSlider::PictureSlider(QSlider& slider) : QObject(&slider), slider_(slider) {
    // Qt's page step (10) would jump from end to end of the few ticks.
    slider_.setPageStep(slider_.singleStep());
    slider_.installEventFilter(this);
}

void PictureSlider::SetPicture(const QPixmap& picture) {
    picture_ = picture;
    slider_.update();
}

int PictureSlider::ValueAt(double x) const {
    // Pointer positions are in logical pixels, so the picture is measured the same way: 200 pixels
    // at a ratio of 2 span 100.
    const QSizeF size =
        picture_.isNull() ? QSizeF(slider_.size()) : picture_.deviceIndependentSize();
    const SliderTrack track =
        SliderTrackOf(static_cast<int>(size.width()), static_cast<int>(size.height()));
    return NearestTick(track, x, slider_.minimum(), slider_.maximum());
}

bool PictureSlider::OnMouse(const QMouseEvent& mouse) {
    const bool left = mouse.button() == Qt::LeftButton;
    switch (mouse.type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (left) {
                dragging_ = true;
                // Set before the position, because the slider emits sliderMoved only while it is
                // down.
                slider_.setSliderDown(true);
                slider_.setSliderPosition(ValueAt(mouse.position().x()));
            }
            break;
        case QEvent::MouseMove:
            // The held button is checked too, so a move after a lost release changes nothing.
            if (dragging_ && (mouse.buttons() & Qt::LeftButton)) {
                slider_.setSliderPosition(ValueAt(mouse.position().x()));
            }
            break;
        case QEvent::MouseButtonRelease:
            if (left && dragging_) {
                dragging_ = false;
                // With tracking off, the slider takes the dragged position as its value only here.
                slider_.setSliderDown(false);
            }
            break;
        default:
            return false;
    }
    // The slider's own handling never sees the pointer: it knows nothing of the picture.
    return true;
}

bool PictureSlider::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &slider_) {
        return QObject::eventFilter(watched, event);
    }
    switch (event->type()) {
        case QEvent::Paint:
            if (picture_.isNull()) {
                break;
            }
            {
                QPainter painter(&slider_);
                painter.drawPixmap(0, 0, picture_);
            }
            // Stops the slider's own painting, which would cover the picture.
            return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease:
            return OnMouse(*static_cast<QMouseEvent*>(event));
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace tessarin
