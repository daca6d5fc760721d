#pragma once

#include "device/events/consumer_codes.h"
#include "device/events/main_window_port.h"

namespace tessarin {

// One indicator worker: IndicatorOn shows tray icon 142, IndicatorOff puts the base icon back.
// Indicator workers must take turns, in the order of the codes (see DeviceEvents).
void RunIndicatorWorker(ConsumerReaction reaction, MainWindowPort& window);

}  // namespace tessarin
