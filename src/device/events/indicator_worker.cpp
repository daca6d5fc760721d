/*
 * Turns the two indicator reactions into a tray icon change on the window; for other reactions the
 * icon stays as it is.
 */
#include "device/events/indicator_worker.h"

#include "device/events/message_codes.h"

namespace tessarin {

void RunIndicatorWorker(ConsumerReaction reaction, MainWindowPort& window) {
    if (reaction == ConsumerReaction::IndicatorOn) {
        window.SetTrayIcon(kTrayIconIndicator, kIconIndicator);
    } else if (reaction == ConsumerReaction::IndicatorOff) {
        window.SetTrayIcon(kTrayIconRemembered, 0);
    }
}

}  // namespace tessarin
