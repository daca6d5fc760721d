#pragma once

class QWidget;

namespace tessarin {

// How assistive technology sees a widget that acts as a button: a push button, a toggle with
// its own on/off state, or one option of a group of which one is checked.
enum class AccessibleKind { Push, Toggle, Option };

// A widget that acts as a button without being one of Qt's own buttons (or draws its own
// checked look apart from what it means) tells assistive technology what it is through this.
// Its name is the widget's accessible name, else its button text.
class AccessibleButton {
  public:
    virtual ~AccessibleButton() = default;

    virtual AccessibleKind AccessibleKindOf() const = 0;
    // Only meaningful for a toggle or an option.
    virtual bool AccessibleChecked() const = 0;
    // What a click does, asked for by assistive technology.
    virtual void PressForAccessibility() = 0;
};

// Makes Qt's accessibility describe every widget that is an AccessibleButton by its kind,
// checked state and press action (a push button that is a Qt button keeps Qt's own
// description, which is the same). The kind must be set before anything asks for the widget's
// accessible object, which is then kept. Once per process; later calls do nothing.
void InstallAccessibleButtons();

// Tells assistive technology that the checked state of the widget has changed.
void NotifyAccessibleChecked(QWidget& widget);

}  // namespace tessarin
