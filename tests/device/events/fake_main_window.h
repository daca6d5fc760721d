#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "device/events/main_window_port.h"

namespace tessarin::testing {

// One call that reached the window, in the order the window's thread took them.
struct WindowCall {
    enum class Kind { Send, Post, SetTimer, KillTimer, TrayIcon, ShowGBank, Hide, Progress, Box };
    Kind kind = Kind::Send;
    std::uint64_t first = 0;   // message, timer id, tray mode, bank, shown
    std::uint64_t second = 0;  // wParam, period, icon number
    std::string key;           // a message box's language key

    friend bool operator==(const WindowCall&, const WindowCall&) = default;
};
void PrintTo(const WindowCall& call, std::ostream* out);

WindowCall SentCall(std::uint32_t message, std::uint32_t wParam);
WindowCall PostedCall(std::uint32_t message, std::uint32_t wParam);
WindowCall TimerCall(std::uint32_t id, std::uint32_t period);
WindowCall KillTimerCall(std::uint32_t id);
WindowCall TrayIconCall(int mode, int icon);
WindowCall BankCall(KeyBank bank);
WindowCall HideCall();
WindowCall ProgressCall(bool shown);
WindowCall BoxCall(const std::string& key);

// A main window with a thread of its own that takes every call in order, as the desktop
// window's event loop does: sent messages, the bank and message boxes wait for that thread,
// everything else is queued. It keeps the tray icon as the tray does (the shown and the
// remembered icon, 128 at first).
class FakeMainWindow : public MainWindowPort {
  public:
    FakeMainWindow();
    ~FakeMainWindow() override;

    std::intptr_t SendMessage(std::uint32_t message, std::uintptr_t wParam,
                              std::intptr_t lParam) override;
    void PostMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) override;
    void SetTimer(std::uint32_t id, std::uint32_t periodMs) override;
    void KillTimer(std::uint32_t id) override;
    void SetTrayIcon(int mode, int icon) override;
    void ShowGBank(KeyBank bank) override;
    bool IsReady() const override { return ready_; }
    void HideWindow() override;
    void ShowProgressPicture(bool shown) override;
    MessageAnswer ShowMessage(const Message& message) override;

    void SetReady() { ready_ = true; }

    std::vector<WindowCall> Calls() const;
    // The calls after the first `skip`.
    std::vector<WindowCall> CallsFrom(std::size_t skip) const;
    int ShownIcon() const;

    // Waits until the calls satisfy `done` (false after 30 s, a safeguard only).
    bool WaitFor(const std::function<bool(const std::vector<WindowCall>&)>& done) const;
    bool WaitForCall(const WindowCall& call) const;

    // Returns once the window's thread has taken every call queued before.
    void Settle() {
        RunOnWindowThread([] {});
    }
    // Runs `work` on the window's thread and waits for it.
    void RunOnWindowThread(const std::function<void()>& work);
    // On the window's thread while it runs other work: waits until a call is queued for it.
    bool WaitForQueuedCall() const;

  private:
    void Queue(std::function<void()> work, bool wait);
    void Record(WindowCall call);
    void Run();

    mutable std::mutex lock_;
    mutable std::condition_variable changed_;
    std::deque<std::function<void()>> queue_;
    std::vector<WindowCall> calls_;
    int shownIcon_ = 128;
    int rememberedIcon_ = 128;
    bool closing_ = false;
    std::atomic<bool> ready_{false};
    std::thread thread_;
};

}  // namespace tessarin::testing
