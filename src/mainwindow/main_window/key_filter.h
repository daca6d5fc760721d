#pragma once

namespace tessarin {

enum class KeyVerdict { Pass, Swallow, OpenHelp };

// What the main window does with a key before any of its controls sees it: Esc is swallowed,
// pressed and released; so is Enter, unless it goes to a self-drawn button that has the focus,
// which it then presses as Space does; F1 asks for the help. The arrow keys pass (the keyboard
// picture and the lists take them). qtKey is a Qt::Key value.
KeyVerdict FilterKey(int qtKey, bool pressed, bool toFocusedButton);

}  // namespace tessarin
