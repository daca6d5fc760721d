/*
 * Remembers which tray picture is shown and asks the view for a change only when another one is
 * wanted.
 */
#include "mainwindow/tray/tray_icon.h"

#include <string>

#include "device/events/message_codes.h"
#include "platform/window/event_trace.h"

namespace tessarin {

void TrayIcon::Create(const std::u16string& tooltip) {
    view_.Create(tooltip, kIconNoKeyboard);
    exists_ = true;
    shown_ = kIconNoKeyboard;
    TraceEvent("tray icon " + std::to_string(shown_));
}

void TrayIcon::Set(int mode, int icon) {
    int wanted = 0;
    if (mode == kTrayIconIndicator) {
        wanted = kIconIndicator;
    } else if (mode == kTrayIconRemembered) {
        // An icon of 0 asks for the last remembered picture back: after 5 is set and the indicator
        // has covered it, 0 brings 5 again.
        if (icon != 0) {
            remembered_ = icon;
        }
        wanted = remembered_;
    } else {
        return;
    }
    // Without an icon the number is still remembered above, and a later Set can show it.
    if (!exists_ || wanted == shown_) {
        return;
    }
    shown_ = wanted;
    view_.ChangeIcon(shown_);
    TraceEvent("tray icon " + std::to_string(shown_));
}

bool TrayIcon::Notify(std::string_view key, const std::u16string& title,
                      const std::u16string& text) {
    if (!exists_) {
        return false;
    }
    TraceEvent("tray message " + std::string(key));
    view_.ShowNotice(title, text);
    return true;
}

void TrayIcon::Remove() {
    if (exists_) {
        view_.Remove();
    }
    exists_ = false;
    shown_ = 0;
}

}  // namespace tessarin
