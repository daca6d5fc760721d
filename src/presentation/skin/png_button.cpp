/*
 * Draws a button from shared pictures or a plain frame and turns pointer and key events into its
 * look. The setters store pictures, colours and flags; paintEvent passes the flags to
 * ChooseButtonLook and picks both the surface and the caption colour from the answer. Pointer
 * entry and moves meet in OnPointerMoved, which raises the hover state once per visit, until
 * leaveEvent lowers it. Surfaces are held as bare pointers, so they must outlive the button's use
 * of them.
 */
#include "presentation/skin/png_button.h"

#include <QEnterEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <utility>

namespace tessarin {
namespace {

constexpr int kFramePenWidth = 2;

bool IsSelectionIndex(int profile, int pattern) {
    return profile >= 0 && profile < CPngButton::kLightingProfiles && pattern >= 0 &&
           pattern < CPngButton::kPatternsPerProfile;
}

std::size_t SelectionIndex(int profile, int pattern) {
    // Profiles lie one after another: profile 2, pattern 9 gives 2 * 10 + 9 = 29, the last of 30
    // slots. Check with IsSelectionIndex first, as profile 1, pattern 12 would give 22, a slot of
    // profile 2.
    return static_cast<std::size_t>(profile * CPngButton::kPatternsPerProfile + pattern);
}

bool IsEnterKey(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace

CPngButton::CPngButton(QWidget* parent) : QAbstractButton(parent) {
    InstallAccessibleButtons();
    // Without tracking, Qt sends moves only while a mouse button is held, and the tip would get
    // none from a hovering pointer.
    setMouseTracking(true);
}

CPngButton::~CPngButton() = default;

void CPngButton::SetStatePictures(const ButtonStateSurfaces& surfaces, bool redraw) {
    surfaces_ = surfaces;
    hover_ = pressed_ = tracking_ = false;
    Redraw(redraw);
}

void CPngButton::SetModePictures(const SkinSurface* off, const SkinSurface* on, bool modeFlag,
                                 int modeValue, bool redraw) {
    modeOff_ = off;
    modeOn_ = on;
    modeFlag_ = modeFlag;
    modeValue_ = modeValue;
    hover_ = pressed_ = tracking_ = false;
    Redraw(redraw);
}

void CPngButton::SetChecked(bool checked, bool redraw) {
    checked_ = checked;
    // A push button's drawn state stays out of accessibleChecked_; SetAccessibleKind copies it
    // over if the kind changes later.
    if (accessibleKind_ != AccessibleKind::Push) {
        SetAccessibleChecked(checked);
    }
    Redraw(redraw);
}

void CPngButton::SetAccessibleKind(AccessibleKind kind) {
    accessibleKind_ = kind;
    if (kind != AccessibleKind::Push) {
        SetAccessibleChecked(checked_);
    }
}

void CPngButton::SetAccessibleChecked(bool checked) {
    if (checked != accessibleChecked_) {
        // Stored before the notice goes out, so a listener that asks AccessibleChecked back gets
        // the new state.
        accessibleChecked_ = checked;
        NotifyAccessibleChecked(*this);
    }
}

void CPngButton::SetTextStyle(bool drawText, int pointSize, const QString& typeface,
                              const ButtonTextColours& colours, int format) {
    // Only stores the style, as SetRotation and SetTextInsets do; it shows at the next repaint,
    // which the caller has to bring about.
    drawText_ = drawText;
    caption_.pointSize = pointSize;
    caption_.typeface = typeface;
    caption_.format = format;
    colours_ = colours;
}

void CPngButton::SetRotation(int escapement, bool rotated) {
    caption_.escapement = escapement;
    caption_.rotated = rotated;
}

void CPngButton::SetTextInsets(int left, int right, int top, int bottom) {
    // QMargins takes left, top, right, bottom, an order different from this method's parameters.
    caption_.insets = QMargins(left, top, right, bottom);
}

void CPngButton::SetFrame(const QColor& colour, int width, bool on) {
    frameColour_ = colour;
    frameOn_ = on;
    // The limit holds only for a frame that is on: a width of 250 is kept as 100 when on and as
    // 250 when off.
    frameWidth_ = on ? std::min(width, kFrameWidthLimit) : width;
    update();
}

void CPngButton::SetPaintHook(PaintHook hook) {
    paintHook_ = std::move(hook);
}

void CPngButton::SetTooltip(const QString& text, bool activate) {
    // OnHover relies on this return: with no text kept, hovering creates no tip.
    if (text.isEmpty()) {
        return;
    }
    if (!tooltip_) {
        tooltip_ = std::make_unique<TooltipControl>(*this);
    }
    tooltipText_ = text;
    tooltip_->SetText(text);
    tooltip_->SetDelay(kButtonTooltipDelay);
    tooltip_->Activate(activate);
}

void CPngButton::RemoveTooltip() {
    tooltip_.reset();
    tooltipText_.clear();
}

void CPngButton::ResetPointerState() {
    hover_ = pressed_ = tracking_ = false;
    update();
}

bool CPngButton::SelectionFlag(int profile, int pattern) const {
    return IsSelectionIndex(profile, pattern) && selection_[SelectionIndex(profile, pattern)];
}

void CPngButton::SetSelectionFlag(int profile, int pattern, bool selected) {
    if (IsSelectionIndex(profile, pattern)) {
        selection_[SelectionIndex(profile, pattern)] = selected;
    }
}

void CPngButton::paintEvent(QPaintEvent* /*event*/) {
    // Taken afresh from Qt at each paint, so a press by mouse, Space or Enter shows the same look.
    pressed_ = isDown();
    const ButtonLook look = ChooseButtonLook({.enabled = isEnabled(),
                                              .modeFlag = modeFlag_,
                                              .modeValue = modeValue_,
                                              .pressed = pressed_,
                                              .hover = hover_,
                                              .checked = checked_});
    const SkinSurface* surface = SurfaceFor(look);
    QPainter painter(this);
    if (frameOn_) {
        QPen pen(frameColour_, kFramePenWidth);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // The pen is centred on the outline, so the inset of 1 keeps it inside the widget: at
        // width 40 the sides run along x = 1 and x = 39 and cover 0 to 2 and 38 to 40.
        painter.drawRect(QRectF(1, 1, width() - 2, height() - 2));
    } else if (surface != nullptr && surface->HasPicture()) {
        // A picture position of 11,21 starts the drawn region at 10,20 of the surface.
        DrawSurfacePart(painter, *surface, picturePosition_ - QPoint(1, 1), size());
    }
    lastSurface_ = surface;
    if (drawText_) {
        DrawCaption(painter, rect(), text(), caption_, ColourFor(look), logicalDpiY());
    }
    // Ended by hand so that no painter is still active on the button while the hook runs.
    painter.end();
    if (paintHook_) {
        // Compares pointers, so a state sharing the normal surface reports true as well, as all
        // five do after PlaceImageButtonSplit.
        paintHook_(*this, surface == surfaces_.normal);
    }
}

bool CPngButton::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        return true;  // the tip control shows the tip
    }
    return QAbstractButton::event(event);
}

void CPngButton::enterEvent(QEnterEvent* event) {
    OnPointerMoved();
    QAbstractButton::enterEvent(event);
}

void CPngButton::leaveEvent(QEvent* event) {
    // Clearing tracking_ lets the next entry run OnHover again.
    tracking_ = hover_ = false;
    if (tooltip_) {
        tooltip_->Hide();
    }
    update();
    QAbstractButton::leaveEvent(event);
}

void CPngButton::mouseMoveEvent(QMouseEvent* event) {
    if (tooltip_) {
        tooltip_->Relay(*event);
    }
    OnPointerMoved();
    QAbstractButton::mouseMoveEvent(event);
}

void CPngButton::mousePressEvent(QMouseEvent* event) {
    if (tooltip_) {
        tooltip_->Relay(*event);
    }
    QAbstractButton::mousePressEvent(event);
}

void CPngButton::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        mousePressEvent(event);  // a double click is a second click
        return;
    }
    QAbstractButton::mouseDoubleClickEvent(event);
}

// Enter acts as Space does: the button is down while the key is, and clicks on its release, so
// that whatever the click opens does not receive the release.
void CPngButton::keyPressEvent(QKeyEvent* event) {
    if (!IsEnterKey(event->key())) {
        QAbstractButton::keyPressEvent(event);
        return;
    }
    // A held key repeats its press; only the first one puts the button down.
    if (!event->isAutoRepeat()) {
        setDown(true);
        repaint();
    }
    event->accept();
}

void CPngButton::keyReleaseEvent(QKeyEvent* event) {
    if (!IsEnterKey(event->key())) {
        QAbstractButton::keyReleaseEvent(event);
        return;
    }
    // Skips the releases that come with key repeat, and a release whose press went to another
    // widget, since the button is not down then.
    if (!event->isAutoRepeat() && isDown()) {
        setDown(false);
        click();
    }
    event->accept();
}

void CPngButton::Redraw(bool redraw) {
    if (redraw) {
        update();
    }
}

void CPngButton::OnPointerMoved() {
    // Later moves of the same visit stop here. ResetPointerState and the picture setters clear
    // tracking_ too, so after them the next move brings the hover state back.
    if (!tracking_) {
        tracking_ = true;
        OnHover();
    }
}

void CPngButton::OnHover() {
    hover_ = true;
    update();
    // The tip is built anew for each visit. Dropping the control leaves tooltipText_ in place,
    // unlike RemoveTooltip, so SetTooltip can create it again.
    tooltip_.reset();
    SetTooltip(tooltipText_, true);
    if (tooltip_) {
        tooltip_->Update();
    }
}

const SkinSurface* CPngButton::SurfaceFor(ButtonLook look) const {
    switch (look) {
        case ButtonLook::Disabled:
            return surfaces_.disabled;
        case ButtonLook::ModeOn:
            // Null until SetModePictures is called; paintEvent then draws no picture.
            return modeOn_;
        case ButtonLook::ModeOff:
            return modeOff_;
        case ButtonLook::Pressed:
            return surfaces_.pressed;
        case ButtonLook::Over:
            return surfaces_.over;
        case ButtonLook::Checked:
            return surfaces_.checked;
        case ButtonLook::Normal:
            break;
    }
    return surfaces_.normal;
}

const QColor& CPngButton::ColourFor(ButtonLook look) const {
    switch (look) {
        case ButtonLook::Disabled:
            return colours_.disabled;
        case ButtonLook::Pressed:
            return colours_.pressed;
        case ButtonLook::Over:
            return colours_.over;
        case ButtonLook::Checked:
            return colours_.checked;
        // The mode looks have surfaces of their own but share the normal caption colour.
        case ButtonLook::ModeOn:
        case ButtonLook::ModeOff:
        case ButtonLook::Normal:
            break;
    }
    return colours_.normal;
}

}  // namespace tessarin
