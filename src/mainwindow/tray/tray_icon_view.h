#pragma once

#include <string>

namespace tessarin {

// The notification-area icon as the system shows it. The desktop program uses a
// QSystemTrayIcon; tests use a double.
class TrayIconView {
  public:
    virtual ~TrayIconView() = default;

    // False when the desktop has no notification area to show the icon in.
    virtual bool IsAvailable() const = 0;
    virtual void Create(const std::u16string& tooltip, int icon) = 0;
    virtual void ChangeIcon(int icon) = 0;
    virtual void Remove() = 0;
    // A passing notification beside the icon, with a title and a text.
    virtual void ShowNotice(const std::u16string& title, const std::u16string& text) = 0;
};

}  // namespace tessarin
