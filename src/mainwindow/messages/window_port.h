#pragma once

#include "device/events/main_window_port.h"
#include "mainwindow/messages/main_window_messages.h"
#include "mainwindow/messages/main_window_view.h"
#include "mainwindow/tray/tray_icon.h"
#include "platform/window/window_message_target.h"

namespace tessarin {

// The main window as the device side sees it: every call reaches the window on the
// user-interface thread through the message target, so it follows the target's closing rule.
class WindowPort : public MainWindowPort {
  public:
    WindowPort(WindowMessageTarget& target, MainWindowView& view, TrayIcon& tray,
               const MainWindowMessages& messages)
        : target_(target), view_(view), tray_(tray), messages_(messages) {}

    std::intptr_t SendMessage(std::uint32_t message, std::uintptr_t wParam,
                              std::intptr_t lParam) override;
    void PostMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) override;
    void SetTimer(std::uint32_t id, std::uint32_t periodMs) override;
    void KillTimer(std::uint32_t id) override;
    void SetTrayIcon(int mode, int icon) override;
    void ShowGBank(KeyBank bank) override;
    bool IsReady() const override;
    void HideWindow() override;
    void ShowProgressPicture(bool shown) override;
    MessageAnswer ShowMessage(const Message& message) override;

  private:
    // At once on the user-interface thread, else queued there.
    void OnUiThread(std::function<void()> work);

    WindowMessageTarget& target_;
    MainWindowView& view_;
    TrayIcon& tray_;
    const MainWindowMessages& messages_;
};

}  // namespace tessarin
