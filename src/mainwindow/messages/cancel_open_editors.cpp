/*
 * Forwards the request to the view, which cancels its own editors.
 */
#include "mainwindow/messages/window_hooks.h"

namespace tessarin {

void CancelOpenEditors(MainWindowView& view) {
    view.CancelEditors();
}

}  // namespace tessarin
