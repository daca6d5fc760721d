/*
 * Shows and hides a tip by way of a single-shot timer. Update restarts the wait, its end leads to
 * ShowNow, and Hide stops the wait and takes the tip down. QToolTip has one tip for the whole
 * application, so shown_ limits hideText to when this object has put one up.
 */
#include "presentation/skin/tooltip_control.h"

#include <QCursor>
#include <QEvent>
#include <QToolTip>
#include <QWidget>

namespace tessarin {
namespace {

constexpr int kShowTimeFactor = 10;

}  // namespace

TooltipControl::TooltipControl(QWidget& owner) : owner_(owner) {
    wait_.setSingleShot(true);
    QObject::connect(&wait_, &QTimer::timeout, &wait_, [this] { ShowNow(); });
}

TooltipControl::~TooltipControl() {
    Hide();
}

void TooltipControl::Activate(bool active) {
    active_ = active;
    if (!active_) {
        Hide();
    }
}

void TooltipControl::Update() {
    if (!active_ || text_.isEmpty()) {
        Hide();
        return;
    }
    wait_.start(delay_);
}

void TooltipControl::Relay(const QEvent& event) {
    if (event.type() == QEvent::MouseButtonPress || event.type() == QEvent::MouseButtonDblClick) {
        Hide();
    }
}

void TooltipControl::Hide() {
    wait_.stop();
    if (shown_) {
        QToolTip::hideText();
        shown_ = false;
    }
}

void TooltipControl::ShowNow() {
    // Checked again, because the text, the activity or the pointer may have changed during the
    // wait.
    if (!active_ || text_.isEmpty() || !owner_.isVisible() || !owner_.underMouse()) {
        return;
    }
    // The default delay of 500 ms gives 5000 ms.
    const int showTime = static_cast<int>(delay_.count()) * kShowTimeFactor;
    QToolTip::showText(QCursor::pos(), text_, &owner_, owner_.rect(), showTime);
    shown_ = true;
}

}  // namespace tessarin
