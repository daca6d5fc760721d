#pragma once

#include <QLabel>

#include <functional>

#include "platform/window/accessible_button.h"

namespace tessarin {

// A picture of the lighting panel that acts as a button: a left click (press and release on
// it), or Space or Enter while it has the focus, runs its action once the key or button is
// released. It takes the focus by Tab and by a click.
class PictureButton : public QLabel, public AccessibleButton {
  public:
    explicit PictureButton(QWidget* parent = nullptr);

    void SetAction(std::function<void()> action);
    void SetAccessibleKind(AccessibleKind kind) { kind_ = kind; }
    // The on/off or chosen state it tells assistive technology, which its picture shows.
    void SetAccessibleChecked(bool checked);

    // AccessibleButton
    AccessibleKind AccessibleKindOf() const override { return kind_; }
    bool AccessibleChecked() const override { return checked_; }
    void PressForAccessibility() override { Run(); }

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    void Run();

    std::function<void()> action_;
    AccessibleKind kind_ = AccessibleKind::Push;
    bool checked_ = false;
    bool pressed_ = false;
};

}  // namespace tessarin
