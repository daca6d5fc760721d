#pragma once

#include <functional>

#include "mainwindow/key_picture/lighting_click_port.h"

namespace tessarin {

// Opens the key dialog for a key button; its result is not used.
using OpenForKeyAction = std::function<int(int buttonId)>;

// A click on a key, Fn or D button of the keyboard picture: with the lighting view on it goes to
// the lighting panel; otherwise it opens the key dialog for the key, except Fn, which does
// nothing. D1-D6 name no key, so the dialog does not open for them.
void OnKeyButton(int controlId, LightingClickPort& lighting, const OpenForKeyAction& openForKey);

}  // namespace tessarin
