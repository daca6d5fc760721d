#include "platform/keyboard/keyboard_grab.h"

namespace tessarin {

void KeyboardGrab::Grab(QWidget& widget) {
    Release();
    widget.grabKeyboard();
    widget_ = &widget;
}

void KeyboardGrab::Release() {
    if (widget_) {
        widget_->releaseKeyboard();
    }
    widget_.clear();
}

}  // namespace tessarin
