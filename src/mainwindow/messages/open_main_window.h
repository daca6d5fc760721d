#pragma once

#include "mainwindow/messages/main_window_view.h"

namespace tessarin {

// With a keyboard seen at the last presence check the window is shown with a taskbar button,
// in front; without one MAIN_NO_DEVICE_PROMPT is told and the window stays hidden.
// True when the window was shown.
bool OpenMainWindow(MainWindowView& view);

}  // namespace tessarin
