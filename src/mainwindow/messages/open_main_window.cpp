/*
 * Lets the main window come up only while the device state counts at least one device, and
 * otherwise tells the user why through a message box.
 */
#include "mainwindow/messages/open_main_window.h"

#include "device/device_state.h"
#include "platform/window/message_box.h"
#include "presentation/language/language.h"

namespace tessarin {

bool OpenMainWindow(MainWindowView& view) {
    if (GetDeviceState().deviceCount != 0) {
        view.ShowWithTaskbarButton();
        return true;
    }
    MessageBoxRequest request;
    request.key = "MAIN_NO_DEVICE_PROMPT";
    request.text = LangText(request.key);
    ShowMessageBox(request);
    return false;
}

}  // namespace tessarin
