/*
 * Decides from the key, its direction and its target alone, keeping no state between calls.
 */
#include "mainwindow/main_window/key_filter.h"

#include <Qt>

namespace tessarin {

KeyVerdict FilterKey(int qtKey, bool pressed, bool toFocusedButton) {
    switch (qtKey) {
        case Qt::Key_F1:
            // Only the press asks for the help; the release is swallowed, so no control sees half
            // a keystroke.
            return pressed ? KeyVerdict::OpenHelp : KeyVerdict::Swallow;
        case Qt::Key_Escape:
            return KeyVerdict::Swallow;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return toFocusedButton ? KeyVerdict::Pass : KeyVerdict::Swallow;
        default:
            return KeyVerdict::Pass;
    }
}

}  // namespace tessarin
