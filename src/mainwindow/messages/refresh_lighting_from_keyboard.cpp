#include "mainwindow/messages/window_hooks.h"

namespace tessarin {

// The lighting panel does not read the keyboard's lighting back yet.
void RefreshLightingFromKeyboard(MainWindowView&) {}

}  // namespace tessarin
