/*
 * Carries the device side's calls over to the main window. Messages and timers go straight to the
 * message target, while work on the tray and the view is wrapped in closures for the
 * user-interface thread. ShowGBank waits until its closure has run; the calls through OnUiThread
 * return without waiting when they come from another thread.
 */
#include "mainwindow/messages/window_port.h"

#include "device/events/message_codes.h"
#include "platform/window/message_box_sink.h"

namespace tessarin {

std::intptr_t WindowPort::SendMessage(std::uint32_t message, std::uintptr_t wParam,
                                      std::intptr_t lParam) {
    return target_.Send(message, wParam, lParam);
}

void WindowPort::PostMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
    target_.Post(message, wParam, lParam);
}

void WindowPort::SetTimer(std::uint32_t id, std::uint32_t periodMs) {
    target_.SetTimer(id, periodMs);
}

void WindowPort::KillTimer(std::uint32_t id) {
    target_.KillTimer(id);
}

void WindowPort::SetTrayIcon(int mode, int icon) {
    OnUiThread([this, mode, icon] { tray_.Set(mode, icon); });
}

void WindowPort::ShowGBank(KeyBank bank) {
    // Both steps travel in one closure, so the bank refresh is sent before the indicator changes.
    target_.Calls().RunAndWait([this, bank] {
        target_.Send(kMessageBankRefresh, kCodeBank, 0);
        view_.ShowBankIndicator(bank);
        return std::intptr_t{0};
    });
}

bool WindowPort::IsReady() const {
    return messages_.IsReady();
}

void WindowPort::HideWindow() {
    OnUiThread([this] { view_.HideToTray(); });
}

void WindowPort::ShowProgressPicture(bool shown) {
    OnUiThread([this, shown] { view_.ShowBusyIndicator(shown); });
}

MessageAnswer WindowPort::ShowMessage(const Message& message) {
    return ShowMessageOnUiThread(target_.Calls(), message);
}

void WindowPort::OnUiThread(std::function<void()> work) {
    UiThreadCall& calls = target_.Calls();
    if (calls.OnUiThread()) {
        // Work run directly bypasses the queue, so the closed state is checked here and the work
        // is dropped after closing.
        if (!calls.IsClosed()) {
            work();
        }
        return;
    }
    calls.Queue(std::move(work));
}

}  // namespace tessarin
