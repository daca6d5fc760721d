#pragma once

#include <QMenu>

#include <functional>

namespace tessarin {

// The tray icon's menu: open (the default, shown in bold), About and exit. Its texts are
// looked up again each time it opens.
class TrayMenu {
  public:
    struct Commands {
        std::function<void()> open;
        std::function<void()> about;
        std::function<void()> exit;
    };

    explicit TrayMenu(Commands commands);
    TrayMenu(const TrayMenu&) = delete;
    TrayMenu& operator=(const TrayMenu&) = delete;

    QMenu& Menu() { return menu_; }

    // MENU_11, MENU_22 and MENU_33 in the current language.
    void SetTexts();

  private:
    QMenu menu_;
    Commands commands_;
};

}  // namespace tessarin
