/*
 * Describes widgets that implement AccessibleButton to Qt's accessibility layer. The installed
 * factory is offered an object and either answers null, leaving it to Qt or another factory, or
 * wraps it in a ButtonInterface. That interface stores no kind or checked state of its own: each
 * query reads them from the widget, so they cannot go stale. Presses travel the other way, from
 * doAction to the widget's PressForAccessibility. A widget whose checked state changes has to
 * announce it through NotifyAccessibleChecked.
 */
#include "platform/window/accessible_button.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QStringList>
#include <QWidget>

namespace tessarin {
namespace {

QAccessible::Role RoleOf(AccessibleKind kind) {
    switch (kind) {
        case AccessibleKind::Toggle:
            return QAccessible::CheckBox;
        case AccessibleKind::Option:
            return QAccessible::RadioButton;
        case AccessibleKind::Push:
            break;
    }
    return QAccessible::Button;
}

class ButtonInterface : public QAccessibleWidget {
  public:
    explicit ButtonInterface(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Button) {}

    QAccessible::Role role() const override {
        const AccessibleButton* button = Button();
        return button != nullptr ? RoleOf(button->AccessibleKindOf()) : QAccessible::Button;
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        const AccessibleButton* button = Button();
        // A push button has no on/off state, so checkable stays as the base reported it and
        // AccessibleChecked is not asked.
        if (button != nullptr && button->AccessibleKindOf() != AccessibleKind::Push) {
            state.checkable = true;
            state.checked = button->AccessibleChecked();
        }
        if (const auto* qtButton = qobject_cast<const QAbstractButton*>(widget())) {
            state.pressed = qtButton->isDown();
        }
        return state;
    }

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name) {
            QString name = widget()->accessibleName();
            const auto* qtButton = qobject_cast<const QAbstractButton*>(widget());
            // An explicit accessible name wins; the button text is only a fallback, and only a Qt
            // button has one to read.
            if (name.isEmpty() && qtButton != nullptr) {
                name = qtButton->text();
            }
            return name;
        }
        return QAccessibleWidget::text(kind);
    }

    QStringList actionNames() const override {
        QStringList names;
        // The widget's own action comes first in the list and is left out while the widget is
        // disabled; the base class's actions follow either way.
        if (widget()->isEnabled() && Button() != nullptr) {
            names << (Button()->AccessibleKindOf() == AccessibleKind::Push ? pressAction()
                                                                           : toggleAction());
        }
        names << QAccessibleWidget::actionNames();
        return names;
    }

    void doAction(const QString& action) override {
        AccessibleButton* button = Button();
        // Both action names lead to the same press, whatever the kind. On a disabled widget the
        // request is swallowed here rather than passed to the base class.
        if (button != nullptr && (action == pressAction() || action == toggleAction())) {
            if (widget()->isEnabled()) {
                button->PressForAccessibility();
            }
            return;
        }
        QAccessibleWidget::doAction(action);
    }

    QStringList keyBindingsForAction(const QString& /*action*/) const override { return {}; }

  private:
    // Null while the widget is being destroyed.
    AccessibleButton* Button() const { return dynamic_cast<AccessibleButton*>(object()); }
};

// A push button that is a Qt button is left to Qt's own description, and to any factory that
// gives such a button a role of its own.
QAccessibleInterface* ButtonFactory(const QString& /*className*/, QObject* object) {
    if (object == nullptr || !object->isWidgetType()) {
        return nullptr;
    }
    // AccessibleButton is not a QObject, so qobject_cast cannot find it; dynamic_cast crosses from
    // the QObject side of the widget to its AccessibleButton side.
    const auto* button = dynamic_cast<const AccessibleButton*>(object);
    if (button == nullptr || (button->AccessibleKindOf() == AccessibleKind::Push &&
                              qobject_cast<QAbstractButton*>(object) != nullptr)) {
        return nullptr;
    }
    return new ButtonInterface(static_cast<QWidget*>(object));
}

}  // namespace

void InstallAccessibleButtons() {
    // The initializer of a local static runs once, so a second call does not register the factory
    // again.
    static const bool installed = [] {
        QAccessible::installFactory(&ButtonFactory);
        return true;
    }();
    (void)installed;
}

void NotifyAccessibleChecked(QWidget& widget) {
    // The state in this event marks which flags changed, not their new values: checked is set here
    // even when the widget has just been unchecked. The new value is read through state().
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(&widget, changed);
    QAccessible::updateAccessibility(&event);
}

}  // namespace tessarin
