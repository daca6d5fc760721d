#pragma once

#include <QObject>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "platform/window/ui_thread_call.h"

namespace tessarin {

// The private messages and timers of one window, bound to the user-interface thread: the
// message numbers, wParam codes and timer ids stay as the window's handlers know them.
// Made on the user-interface thread.
class WindowMessageTarget {
  public:
    using MessageHandler = std::function<std::intptr_t(std::uint32_t message, std::uintptr_t wParam,
                                                       std::intptr_t lParam)>;
    using TimerHandler = std::function<void(std::uint32_t id)>;

    WindowMessageTarget();
    ~WindowMessageTarget();
    WindowMessageTarget(const WindowMessageTarget&) = delete;
    WindowMessageTarget& operator=(const WindowMessageTarget&) = delete;

    // Set before the first message or timer; both run on the user-interface thread.
    void SetHandlers(MessageHandler messages, TimerHandler timers);

    // Runs the handler and gives its answer: at once on the user-interface thread, else
    // queued there while the caller waits. 0 at once, without running it, once closing.
    std::intptr_t Send(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam);
    // Queues the message; posted messages are handled in the order they were posted.
    void Post(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam);

    // Starts or restarts timer `id`. A period of 0 fires once, as soon as the user-interface
    // thread is free. From another thread the change is queued.
    void SetTimer(std::uint32_t id, std::uint32_t periodMs);
    void KillTimer(std::uint32_t id);
    // On the user-interface thread.
    bool IsTimerActive(std::uint32_t id) const;

    // Any work for the user-interface thread, under the same closing rule.
    UiThreadCall& Calls() { return calls_; }

    // From now on nothing runs: timers stop, posted messages are dropped and waiting senders
    // return 0. On the user-interface thread.
    void Close();
    bool IsClosing() const { return calls_.IsClosed(); }

  private:
    void StartTimer(std::uint32_t id, std::uint32_t periodMs);
    void StopTimer(std::uint32_t id);
    void Fire(std::uint32_t id);

    QObject receiver_;
    UiThreadCall calls_{&receiver_};
    MessageHandler messages_;
    TimerHandler timers_;
    std::map<std::uint32_t, std::unique_ptr<QTimer>> timerObjects_;
};

}  // namespace tessarin
