#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <chrono>

namespace tessarin {

class KeyboardGrabBackend;

// Holds the keyboard grab of a top-level window while it is asked for and the window is the
// active one, so that keys the desktop would take (Super, Menu) reach it. A refused grab is
// tried again every 100 ms for up to 2 s; the grab is let go while another window has the
// focus and taken again when the window is active again. Where the window system offers no
// grab, nothing is tried.
class KeyboardGrab : public QObject {
  public:
    static constexpr std::chrono::milliseconds kRetryInterval{100};
    static constexpr int kRetries = 20;

    KeyboardGrab();
    KeyboardGrab(const KeyboardGrab&) = delete;
    KeyboardGrab& operator=(const KeyboardGrab&) = delete;
    ~KeyboardGrab() override;

    // Asks for the grab of the window, from now on or as soon as it is active.
    void Grab(QWidget& window);
    // No longer asked for: let go if held.
    void Release();
    bool IsGrabbing() const { return held_; }

    bool RetryPending() const { return retry_.isActive(); }
    // The pending retry at once, as its timer would run it; tests call it in place of waiting.
    void RetryNow();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void TakeFresh();
    void Attempt();
    void LetGo();

    KeyboardGrabBackend* backend_ = nullptr;
    QPointer<QWidget> window_;
    QTimer retry_;
    int retriesLeft_ = 0;
    bool held_ = false;
};

}  // namespace tessarin
