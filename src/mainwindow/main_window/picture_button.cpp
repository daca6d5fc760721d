/*
 * Makes a label behave as a button. Mouse and keyboard share the pressed_ flag: a press sets it,
 * the matching release uses it up, and losing the focus clears it. Both ways, and a press by
 * assistive technology, end in Run, which does nothing without an action or while the button is
 * disabled.
 */
#include "mainwindow/main_window/picture_button.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace tessarin {
namespace {

bool IsPressKey(int key) {
    return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter ||
           key == Qt::Key_Select;
}

}  // namespace

PictureButton::PictureButton(QWidget* parent) : QLabel(parent) {
    InstallAccessibleButtons();
    setFocusPolicy(Qt::StrongFocus);
}

void PictureButton::SetAction(std::function<void()> action) {
    action_ = std::move(action);
}

void PictureButton::SetAccessibleChecked(bool checked) {
    // Repeating the same state sends no notification.
    if (checked != checked_) {
        checked_ = checked;
        NotifyAccessibleChecked(*this);
    }
}

void PictureButton::Run() {
    if (action_ && isEnabled()) {
        action_();
    }
}

void PictureButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !action_) {
        QLabel::mousePressEvent(event);
        return;
    }
    pressed_ = true;
    event->accept();
}

void PictureButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !action_) {
        QLabel::mouseReleaseEvent(event);
        return;
    }
    const bool clicked = pressed_ && rect().contains(event->position().toPoint());
    // Cleared before the action runs, so the action starts with no press pending.
    pressed_ = false;
    event->accept();
    if (clicked) {
        Run();
    }
}

void PictureButton::keyPressEvent(QKeyEvent* event) {
    if (!IsPressKey(event->key()) || !action_) {
        QLabel::keyPressEvent(event);
        return;
    }
    if (!event->isAutoRepeat()) {
        pressed_ = true;
    }
    event->accept();
}

void PictureButton::keyReleaseEvent(QKeyEvent* event) {
    if (!IsPressKey(event->key()) || !action_) {
        QLabel::keyReleaseEvent(event);
        return;
    }
    // A held key may send auto-repeat releases. They leave pressed_ set, so the action runs once,
    // on the real release.
    const bool clicked = pressed_ && !event->isAutoRepeat();
    if (clicked) {
        pressed_ = false;
    }
    event->accept();
    if (clicked) {
        Run();
    }
}

void PictureButton::focusOutEvent(QFocusEvent* event) {
    // Otherwise a key released in another widget would leave a press pending here.
    pressed_ = false;
    QLabel::focusOutEvent(event);
}

}  // namespace tessarin
