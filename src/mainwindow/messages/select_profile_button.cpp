#include "mainwindow/messages/window_hooks.h"

namespace tessarin {

// Switching the keyboard's profile from its buttons is not offered yet.
void SelectProfileButton(MainWindowView&, int) {}

}  // namespace tessarin
