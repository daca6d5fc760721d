/*
 * Gives a window numbered messages and timers on top of UiThreadCall. Send and Post both end in
 * the message handler, Send waiting for its answer; timers are QTimer objects kept by id whose
 * timeouts reach the timer handler through Fire. Timer objects are touched only on the
 * user-interface thread, so changes from other threads are queued. Close shuts the call queue
 * first and then stops the timers.
 */
#include "platform/window/window_message_target.h"

#include <algorithm>
#include <cstdint>

namespace tessarin {

WindowMessageTarget::WindowMessageTarget() = default;

WindowMessageTarget::~WindowMessageTarget() {
    Close();
}

void WindowMessageTarget::SetHandlers(MessageHandler messages, TimerHandler timers) {
    messages_ = std::move(messages);
    timers_ = std::move(timers);
}

std::intptr_t WindowMessageTarget::Send(std::uint32_t message, std::uintptr_t wParam,
                                        std::intptr_t lParam) {
    const std::optional<std::intptr_t> answer = calls_.RunAndWait([this, message, wParam, lParam] {
        return messages_ ? messages_(message, wParam, lParam) : 0;
    });
    // No answer means the call did not run, which the sender cannot tell from a handler that
    // returned 0.
    return answer.value_or(0);
}

void WindowMessageTarget::Post(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
    calls_.Queue([this, message, wParam, lParam] {
        if (messages_) {
            messages_(message, wParam, lParam);
        }
    });
}

void WindowMessageTarget::SetTimer(std::uint32_t id, std::uint32_t periodMs) {
    if (calls_.OnUiThread()) {
        // Checked here because this path bypasses the queue, which drops work by itself once
        // closed.
        if (!IsClosing()) {
            StartTimer(id, periodMs);
        }
        return;
    }
    calls_.Queue([this, id, periodMs] { StartTimer(id, periodMs); });
}

void WindowMessageTarget::KillTimer(std::uint32_t id) {
    if (calls_.OnUiThread()) {
        StopTimer(id);
        return;
    }
    calls_.Queue([this, id] { StopTimer(id); });
}

bool WindowMessageTarget::IsTimerActive(std::uint32_t id) const {
    const auto found = timerObjects_.find(id);
    return found != timerObjects_.end() && found->second->isActive();
}

void WindowMessageTarget::Close() {
    calls_.Close();
    for (auto& [id, timer] : timerObjects_) {
        timer->stop();
    }
}

void WindowMessageTarget::StartTimer(std::uint32_t id, std::uint32_t periodMs) {
    // The first use of an id creates its timer; later starts reuse it, so the timeout is connected
    // once and a running timer simply begins its period again.
    std::unique_ptr<QTimer>& timer = timerObjects_[id];
    if (!timer) {
        timer = std::make_unique<QTimer>();
        timer->setTimerType(Qt::PreciseTimer);
        QObject::connect(timer.get(), &QTimer::timeout, &receiver_, [this, id] { Fire(id); });
    }
    timer->setSingleShot(periodMs == 0);
    // QTimer takes a signed int, so longer periods are capped: 3000000000 ms becomes 2147483647
    // instead of turning negative.
    timer->start(static_cast<int>(std::min<std::uint32_t>(periodMs, INT32_MAX)));
}

void WindowMessageTarget::StopTimer(std::uint32_t id) {
    const auto found = timerObjects_.find(id);
    if (found != timerObjects_.end()) {
        found->second->stop();
    }
}

void WindowMessageTarget::Fire(std::uint32_t id) {
    if (!IsClosing() && timers_) {
        timers_(id);
    }
}

}  // namespace tessarin
