#include "mainwindow/messages/window_hooks.h"

namespace tessarin {

// No editor window exists yet.
void CancelOpenEditors(MainWindowView&) {}

}  // namespace tessarin
