#pragma once

#include <QMenu>

#include <functional>

namespace tessarin {

// The tray icon's menu: open (the default, shown in bold), "profiles for programs" (only when
// its command is given), About, the check item "start with the desktop session" and exit. Its
// texts, and the check item's state, are looked up again each time it opens.
class TrayMenu {
  public:
    struct Commands {
        std::function<void()> open;
        std::function<void()> about;
        std::function<void()> exit;
        // Whether the session starts the program, and the switch; without them the item
        // shows unchecked and does nothing.
        std::function<bool()> startsWithSession;
        std::function<void(bool)> setStartsWithSession;
        // Opens the dialog of the programs' profiles.
        std::function<void()> programProfiles{};
    };

    explicit TrayMenu(Commands commands);
    TrayMenu(const TrayMenu&) = delete;
    TrayMenu& operator=(const TrayMenu&) = delete;

    QMenu& Menu() { return menu_; }

    // MENU_11, MENU_PROGRAM_PROFILES, MENU_22, MENU_AUTOSTART and MENU_33 in the current language,
    // the menu's name for assistive technology (KEYBOARD_TRAY_DESC), and the check item's state.
    void SetTexts();

    QAction* StartWithSessionItem() { return startWithSession_; }

  private:
    // Checks the item as the session's entries say.
    void ShowStartsWithSession();

    QMenu menu_;
    QAction* startWithSession_ = nullptr;
    Commands commands_;
};

}  // namespace tessarin
