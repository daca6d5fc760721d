/*
 * Watches a widget's mouse events and calls back after a full left click, keeping those events
 * from the widget itself.
 */
#include "mainwindow/lighting_panel/click_filter.h"

#include <QMouseEvent>
#include <QWidget>

namespace tessarin {

ClickFilter::ClickFilter(QWidget& widget, std::function<void()> clicked)
    : QObject(&widget), widget_(widget), clicked_(std::move(clicked)) {
    widget_.installEventFilter(this);
}

bool ClickFilter::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &widget_) {
        return QObject::eventFilter(watched, event);
    }
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton) {
            // Other buttons pass through to the widget.
            return false;
        }
        if (event->type() == QEvent::MouseButtonPress) {
            pressed_ = true;
        } else if (pressed_) {
            pressed_ = false;
            // A release outside the picture cancels the click. The flag is reset beforehand, so
            // each press yields one call at most.
            if (widget_.rect().contains(mouse->position().toPoint()) && clicked_) {
                clicked_();
            }
        }
        return true;
    }
    return false;
}

}  // namespace tessarin
