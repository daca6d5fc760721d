/*
 * Sends a click on the keyboard picture one of two ways; the lighting view is asked first, and an
 * empty dialog action is tolerated.
 */
#include "mainwindow/key_picture/key_button_click.h"

#include "mainwindow/main_window/main_controls.h"

namespace tessarin {

void OnKeyButton(int controlId, LightingClickPort& lighting, const OpenForKeyAction& openForKey) {
    if (lighting.LightingViewOn()) {
        lighting.LightingClick(controlId);
        return;
    }
    if (controlId == kFnId || !openForKey) {
        return;
    }
    openForKey(controlId);
}

}  // namespace tessarin
