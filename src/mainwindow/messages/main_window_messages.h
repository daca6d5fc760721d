#pragma once

#include <atomic>
#include <cstdint>
#include <functional>

#include "mainwindow/about/about_box.h"
#include "mainwindow/messages/main_window_view.h"
#include "mainwindow/messages/window_actions.h"
#include "mainwindow/tray/tray_icon.h"
#include "platform/window/window_message_target.h"

namespace tessarin {

// The handlers of the main window's private messages and timers.
class MainWindowMessages : public WindowActions {
  public:
    struct Parts {
        MainWindowView& view;
        WindowMessageTarget& target;
        TrayIcon& tray;
        TrayIconView& trayView;
        AboutBox& about;
        std::function<void()> checkFirmware;    // the firmware check (it may end the run)
        std::function<void()> releaseInstance;  // gives up the single-instance lock
        std::function<void()> endRun;           // ends the program's loop
        std::function<void()> whenReady;        // after the start-up continuation, if set
        // The profile and lighting work of the program's own parts, in place of the window
        // hooks' defaults when set.
        std::function<void()> refreshFromActiveProfile{};
        std::function<void()> refreshLightingFromKeyboard{};
        // The keyboard's own profile key: given the profile refresh, the window follows the
        // profile the keyboard now reports, asking nothing and switching nothing.
        std::function<void(const std::function<void()>& refresh)> followKeyboardProfile{};
        // After the window was shown: what waited for it (a question about unapplied edits).
        std::function<void()> whenShown{};
    };

    explicit MainWindowMessages(Parts parts);
    ~MainWindowMessages() override;
    MainWindowMessages(const MainWindowMessages&) = delete;
    MainWindowMessages& operator=(const MainWindowMessages&) = delete;

    // Routes the target's messages and timers here, and the window jobs' notifications to the
    // tray icon.
    void Attach();

    // The window's ready flag, set by the start-up continuation; read by any thread.
    bool IsReady() const { return ready_; }

    // The tray menu's and the window's commands.
    void ExitSystem() override;
    void OpenMainWindow() override;
    void ShowAboutBox() { parts_.about.Show(); }

    void CheckFirmware() override;
    void ContinueStartup() override;
    void RefreshFromActiveProfile() override;
    void RefreshBank() override;
    void RefreshLanguage(int languageIndex) override;
    void CloseEditors() override;
    void NextBusyFrame() override;
    void LightingChangedOnKeyboard() override;
    void ProfileChangedOnKeyboard() override;

  private:
    Parts parts_;
    std::atomic<bool> ready_{false};
    bool noTrayTold_ = false;
    bool exiting_ = false;
    int busyFrame_ = 0;
};

}  // namespace tessarin
