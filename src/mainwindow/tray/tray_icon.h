#pragma once

#include <string>
#include <string_view>

#include "device/events/message_codes.h"
#include "mainwindow/tray/tray_icon_view.h"

namespace tessarin {

// The tray icon's numbers: the icon shown and the remembered base icon. On the
// user-interface thread.
class TrayIcon {
  public:
    explicit TrayIcon(TrayIconView& view) : view_(view) {}

    // Shows the application icon (128) with the tooltip.
    void Create(const std::u16string& tooltip);

    // Mode 0 with an icon number shows that icon and remembers it; mode 0 with 0 shows the
    // remembered icon; mode 1 shows the indicator icon without remembering it. The icon
    // changes only when the number differs from the one shown. Before the icon exists only
    // the remembered number changes.
    void Set(int mode, int icon);

    // The notification `key` (the language key of `text`, traced) beside the icon; false when
    // there is no icon to show it.
    bool Notify(std::string_view key, const std::u16string& title, const std::u16string& text);

    // Removes the icon and forgets the number shown.
    void Remove();

    bool Exists() const { return exists_; }
    int Shown() const { return shown_; }
    int Remembered() const { return remembered_; }

  private:
    TrayIconView& view_;
    bool exists_ = false;
    int shown_ = 0;
    int remembered_ = kIconNoKeyboard;
};

}  // namespace tessarin
