#pragma once

namespace tessarin {

enum class KeyVerdict { Pass, Swallow, OpenHelp };

// What the main window does with a key before any of its controls sees it: Enter and Esc are
// swallowed, pressed and released; the arrow keys are swallowed while the lighting-mode list
// has the focus; F1 asks for the help. qtKey is a Qt::Key value.
KeyVerdict FilterKey(int qtKey, bool pressed, bool modeListFocused);

}  // namespace tessarin
