/*
 * Lets a widget appear to screen readers under a role chosen for it. SetAccessibleRole keeps the
 * role in a dynamic property; when Qt asks for the widget's accessible object, RoleFactory reads
 * it and builds a RoleAccessible, which adds selection and pressing for page tabs.
 */
#include "editors/key_dialog/control_role.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QVariant>
#include <QWidget>

#include "presentation/skin/png_button.h"

namespace tessarin {
namespace {

constexpr char kRoleProperty[] = "tessarinAccessibleRole";

class RoleAccessible : public QAccessibleWidget {
  public:
    RoleAccessible(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        if (role() == QAccessible::PageTab) {
            state.selectable = true;
            // A page tab that is not a CPngButton is still selectable but reports itself as not
            // selected.
            const auto* button = dynamic_cast<const CPngButton*>(widget());
            state.selected = button != nullptr && button->IsChecked();
        }
        return state;
    }

    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        if (Pressable() != nullptr) {
            names.prepend(pressAction());
        }
        return names;
    }

    void doAction(const QString& actionName) override {
        QAbstractButton* button = Pressable();
        if (button != nullptr && actionName == pressAction()) {
            // click() emits the same signal as the mouse, so a press by a screen reader runs the
            // same handler.
            button->click();
            return;
        }
        QAccessibleWidget::doAction(actionName);
    }

  private:
    // Null for disabled buttons and for roles other than PageTab; actionNames and doAction then
    // behave as the base class does.
    QAbstractButton* Pressable() const {
        auto* button = qobject_cast<QAbstractButton*>(widget());
        return button != nullptr && button->isEnabled() && role() == QAccessible::PageTab ? button
                                                                                          : nullptr;
    }
};

QAccessibleInterface* RoleFactory(const QString& /*className*/, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr) {
        return nullptr;
    }
    const QVariant role = widget->property(kRoleProperty);
    // The factory is asked about every kind of object. Null for one without the property lets Qt
    // go on to its other factories.
    if (!role.isValid()) {
        return nullptr;
    }
    return new RoleAccessible(widget, static_cast<QAccessible::Role>(role.toInt()));
}

}  // namespace

void SetAccessibleRole(QWidget& widget, QAccessible::Role role) {
    // The static's initialiser runs once in the process, at the first call, so the factory is
    // installed a single time.
    static const bool installed = [] {
        QAccessible::installFactory(RoleFactory);
        return true;
    }();
    (void)installed;
    widget.setProperty(kRoleProperty, static_cast<int>(role));
}

void TellSelectionChanged(QWidget& widget) {
    // The bit says that the selected state changed, not what it is now; a reader gets the present
    // value from RoleAccessible::state.
    QAccessible::State changed;
    changed.selected = true;
    QAccessibleStateChangeEvent event(&widget, changed);
    QAccessible::updateAccessibility(&event);
}

}  // namespace tessarin
