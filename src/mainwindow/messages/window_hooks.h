#pragma once

#include "mainwindow/messages/main_window_view.h"

namespace tessarin {

// The main window's work that the profile, lighting and editor parts of the program fill in.
// Each runs on the user-interface thread.

// The profile refresh: the window follows the keyboard's active profile.
void RefreshFromActiveProfile(MainWindowView& view);

// The lighting changed on the keyboard: the lighting panel reads it back.
void RefreshLightingFromKeyboard(MainWindowView& view);

// Cancels the open editors (key assignment, profile manager).
void CancelOpenEditors(MainWindowView& view);

}  // namespace tessarin
