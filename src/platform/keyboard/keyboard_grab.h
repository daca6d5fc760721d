#pragma once

#include <QPointer>
#include <QWidget>

namespace tessarin {

// Holds the keyboard grab of one widget, so that keys the desktop would take (Super, Menu)
// reach it; released on Release, on a new Grab and when the holder goes.
class KeyboardGrab {
  public:
    KeyboardGrab() = default;
    KeyboardGrab(const KeyboardGrab&) = delete;
    KeyboardGrab& operator=(const KeyboardGrab&) = delete;
    ~KeyboardGrab() { Release(); }

    void Grab(QWidget& widget);
    void Release();
    bool IsGrabbing() const { return !widget_.isNull(); }

  private:
    QPointer<QWidget> widget_;
};

}  // namespace tessarin
