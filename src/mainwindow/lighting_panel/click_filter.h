#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace tessarin {

// Turns a left-button click (press and release inside) on a picture into a call.
class ClickFilter : public QObject {
  public:
    ClickFilter(QWidget& widget, std::function<void()> clicked);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget& widget_;
    std::function<void()> clicked_;
    bool pressed_ = false;
};

}  // namespace tessarin
