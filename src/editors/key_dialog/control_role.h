#pragma once

#include <QAccessible>

class QWidget;

namespace tessarin {

// Gives the widget the role screen readers see in place of its class's own. Call it before
// anything asks for the widget's accessible object. A page tab also tells whether its page is
// shown (the checked look of a skinned button) and can be pressed.
void SetAccessibleRole(QWidget& widget, QAccessible::Role role);

// Tells screen readers that the page tab's selected state may have changed.
void TellSelectionChanged(QWidget& widget);

}  // namespace tessarin
