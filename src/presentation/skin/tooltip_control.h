#pragma once

#include <QString>
#include <QTimer>

#include <chrono>

class QEvent;
class QWidget;

namespace tessarin {

// A tip over the whole of one widget, shown once the pointer has rested on it for the delay and
// hidden after ten times the delay, by a press, or when the pointer leaves.
class TooltipControl {
  public:
    explicit TooltipControl(QWidget& owner);
    ~TooltipControl();
    TooltipControl(const TooltipControl&) = delete;
    TooltipControl& operator=(const TooltipControl&) = delete;

    void SetText(const QString& text) { text_ = text; }
    const QString& Text() const { return text_; }
    void SetDelay(std::chrono::milliseconds delay) { delay_ = delay; }
    std::chrono::milliseconds Delay() const { return delay_; }
    void Activate(bool active);
    bool IsActive() const { return active_; }

    // The pointer is over the owner: the wait for the tip starts again.
    void Update();
    // An event of the owner's: a mouse press hides the tip.
    void Relay(const QEvent& event);
    void Hide();

  private:
    void ShowNow();

    QWidget& owner_;
    QString text_;
    std::chrono::milliseconds delay_{500};
    bool active_ = false;
    bool shown_ = false;
    QTimer wait_;
};

}  // namespace tessarin
