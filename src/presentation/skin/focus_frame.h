#pragma once

#include <QFocusFrame>
#include <QPointer>
#include <QRect>

class QPainter;

namespace tessarin {

// Logical pixels of the focus frame picture's corners, and of the plain ring drawn in its place
// while the skin has no such picture.
inline constexpr int kFocusFrameCorner = 6;
inline constexpr int kFocusFrameRingWidth = 2;

// The skin's focus frame inside the rectangle: Skins/focus_frame.png of the program folder laid
// around it as a nine-patch with kFocusFrameCorner corners, in the picture's own pixel ratio; a
// plain ring of kFocusFrameRingWidth in the skin's accent colour while that picture is missing.
// The picture is read once per path.
void DrawFocusFrame(QPainter& painter, const QRect& rect);

// Draws the focus frame over whichever control of the window has the keyboard focus, once the
// keyboard has been used in that window (Qt's WA_KeyboardFocusChange, which Tab sets and any key
// pressed on a control sets too). A child of the window that takes no input and that assistive
// technology does not list.
class FocusFrame : public QFocusFrame {
  public:
    explicit FocusFrame(QWidget& window);
    ~FocusFrame() override;
    FocusFrame(const FocusFrame&) = delete;
    FocusFrame& operator=(const FocusFrame&) = delete;

    // The control framed; null while the focus is elsewhere.
    QWidget* Target() const { return target_.data(); }
    // Whether the frame is drawn now.
    bool Shows() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Follow(QWidget* focused);
    void Place();

    QWidget& window_;
    QPointer<QWidget> target_;
};

}  // namespace tessarin
