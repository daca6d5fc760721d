#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QPoint>
#include <QString>

#include <array>
#include <chrono>
#include <functional>
#include <memory>

#include "platform/window/accessible_button.h"
#include "presentation/skin/button_caption.h"
#include "presentation/skin/button_look.h"
#include "presentation/skin/skin_surface.h"
#include "presentation/skin/tooltip_control.h"

namespace tessarin {

struct ButtonStateSurfaces {
    const SkinSurface* normal = nullptr;
    const SkinSurface* over = nullptr;
    const SkinSurface* pressed = nullptr;
    const SkinSurface* disabled = nullptr;
    const SkinSurface* checked = nullptr;
};

struct ButtonTextColours {
    QColor normal{Qt::black};
    QColor over{Qt::black};
    QColor pressed{Qt::black};
    QColor disabled{Qt::black};
    QColor checked{Qt::black};
};

inline constexpr std::chrono::milliseconds kButtonTooltipDelay{300};
inline constexpr int kFrameWidthLimit = 100;

// A button drawn from regions of shared surfaces: each state shows the client-sized region of
// its surface that begins one pixel above and left of the picture position. Space, and Enter
// while it has the focus, click it once the key is released.
class CPngButton : public QAbstractButton, public AccessibleButton {
  public:
    // Runs after every drawing with whether the normal surface was drawn; it may ask other
    // widgets to update but must not repaint them synchronously.
    using PaintHook = std::function<void(CPngButton& button, bool drawnFromNormal)>;

    static constexpr int kLightingProfiles = 3;
    static constexpr int kPatternsPerProfile = 10;

    explicit CPngButton(QWidget* parent = nullptr);
    ~CPngButton() override;

    // Each of these clears the hover, pressed and tracking flags.
    void SetStatePictures(const ButtonStateSurfaces& surfaces, bool redraw);
    void SetModePictures(const SkinSurface* off, const SkinSurface* on, bool modeFlag,
                         int modeValue, bool redraw);

    void SetChecked(bool checked, bool redraw);
    void SetTextStyle(bool drawText, int pointSize, const QString& typeface,
                      const ButtonTextColours& colours, int format);
    void SetRotation(int escapement, bool rotated);
    void SetTextInsets(int left, int right, int top, int bottom);
    // The frame replaces the picture by a two-pixel outline; the width is only stored.
    void SetFrame(const QColor& colour, int width, bool on);
    void SetPaintHook(PaintHook hook);
    // An empty text does nothing; otherwise the tip is created when needed, shows the text
    // after kButtonTooltipDelay and is activated or deactivated as asked.
    void SetTooltip(const QString& text, bool activate);
    // Discards the tip and its text.
    void RemoveTooltip();

    // How assistive technology sees the button (a push button unless told). A toggle or an
    // option reports SetChecked's state; SetAccessibleChecked alone tells a state that the
    // button does not draw.
    void SetAccessibleKind(AccessibleKind kind);
    void SetAccessibleChecked(bool checked);

    // AccessibleButton
    AccessibleKind AccessibleKindOf() const override { return accessibleKind_; }
    bool AccessibleChecked() const override { return accessibleChecked_; }
    void PressForAccessibility() override { click(); }

    void SetPicturePosition(QPoint position) { picturePosition_ = position; }
    QPoint PicturePosition() const { return picturePosition_; }
    // Clears the hover, pressed and tracking flags and redraws.
    void ResetPointerState();

    // The lighting panel's selection of this key, per lighting profile (0 to 2) and pattern
    // index (0 to 9); out of range reads false and is not stored.
    bool SelectionFlag(int profile, int pattern) const;
    void SetSelectionFlag(int profile, int pattern, bool selected);

    bool IsChecked() const { return checked_; }
    bool IsHover() const { return hover_; }
    bool HasFrame() const { return frameOn_; }
    int FrameWidth() const { return frameWidth_; }
    const CaptionStyle& Caption() const { return caption_; }
    const TooltipControl* Tooltip() const { return tooltip_.get(); }
    const SkinSurface* LastSurface() const { return lastSurface_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

  private:
    void Redraw(bool redraw);
    void OnPointerMoved();
    void OnHover();
    const SkinSurface* SurfaceFor(ButtonLook look) const;
    const QColor& ColourFor(ButtonLook look) const;

    std::array<bool, kLightingProfiles * kPatternsPerProfile> selection_{};
    ButtonStateSurfaces surfaces_;
    const SkinSurface* modeOff_ = nullptr;
    const SkinSurface* modeOn_ = nullptr;
    const SkinSurface* lastSurface_ = nullptr;
    bool tracking_ = false;
    bool hover_ = false;
    bool pressed_ = false;
    bool checked_ = false;
    bool modeFlag_ = false;
    int modeValue_ = 0;
    QPoint picturePosition_;
    bool drawText_ = false;
    CaptionStyle caption_;
    ButtonTextColours colours_;
    PaintHook paintHook_;
    QString tooltipText_;
    std::unique_ptr<TooltipControl> tooltip_;
    bool frameOn_ = false;
    QColor frameColour_{Qt::black};
    int frameWidth_ = 0;
    AccessibleKind accessibleKind_ = AccessibleKind::Push;
    bool accessibleChecked_ = false;
};

}  // namespace tessarin
