#pragma once

#include "device/events/main_window_port.h"
#include "pellix/include/pellix.h"

namespace tessarin {

// Selects the other G key bank: flips it in bankStatus, sends bankStatus to the keyboard (the
// 'DEL' status write registered with `callback`) and has the window show the bank. Runs on
// the library's consumer thread and waits for the window there.
void ToggleKeyBank(MainWindowPort& window, RequestCallback callback);

}  // namespace tessarin
