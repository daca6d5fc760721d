/*
 * Keeps one window's keyboard grab in step with its activation. Grab puts an event filter on the
 * window; from then on an activation leads through TakeFresh to Attempt, which asks the backend
 * and starts the single-shot timer after a refusal. Deactivating or hiding the window lets go but
 * leaves the filter in place, so the next activation takes the grab again, until Release removes
 * the filter.
 */
#include "platform/keyboard/keyboard_grab.h"

#include <QEvent>

#include "platform/keyboard/keyboard_grab_backend.h"

namespace tessarin {

KeyboardGrab::KeyboardGrab() {
    retry_.setSingleShot(true);
    retry_.setInterval(kRetryInterval);
    QObject::connect(&retry_, &QTimer::timeout, this, [this] { Attempt(); });
}

KeyboardGrab::~KeyboardGrab() {
    Release();
}

void KeyboardGrab::Grab(QWidget& window) {
    if (window_ == &window) {
        if (!held_ && !retry_.isActive()) {
            TakeFresh();
        }
        return;
    }
    Release();
    KeyboardGrabBackend& backend = CurrentKeyboardGrabBackend();
    if (!backend.Offered()) {
        return;
    }
    backend_ = &backend;
    window_ = &window;
    window.installEventFilter(this);
    TakeFresh();
}

void KeyboardGrab::Release() {
    retry_.stop();
    LetGo();
    if (window_) {
        window_->removeEventFilter(this);
    }
    window_.clear();
    backend_ = nullptr;
}

void KeyboardGrab::RetryNow() {
    if (retry_.isActive()) {
        retry_.stop();
        Attempt();
    }
}

void KeyboardGrab::TakeFresh() {
    retry_.stop();
    // One attempt at once plus 20 retries: up to 21 backend calls, the last about 2 s after the
    // first.
    retriesLeft_ = kRetries;
    Attempt();
}

void KeyboardGrab::Attempt() {
    if (held_ || !window_ || !window_->isVisible() || !window_->isActiveWindow()) {
        return;
    }
    if (backend_->Grab(*window_)) {
        held_ = true;
    } else if (retriesLeft_ > 0) {
        --retriesLeft_;
        retry_.start();
    }
}

void KeyboardGrab::LetGo() {
    // window_ turns null by itself when the widget is destroyed; there is nothing to release then,
    // but held_ must still be cleared.
    if (held_ && window_) {
        backend_->Release(*window_);
    }
    held_ = false;
}

bool KeyboardGrab::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_) {
        switch (event->type()) {
            case QEvent::WindowActivate:
                if (!held_) {
                    TakeFresh();
                }
                break;
            case QEvent::WindowDeactivate:
            case QEvent::Hide:
                retry_.stop();
                LetGo();
                break;
            default:
                break;
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace tessarin
