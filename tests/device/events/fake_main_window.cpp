/*
 * Plays the main window on a thread of its own and records each call there for the tests to
 * compare. The port's methods wrap their call in a function and pass it to Queue, Run takes the
 * functions one by one, and Record appends to the list and wakes the waiting tests. lock_ guards
 * the queue, the record, the icons and closing_, while changed_ signals both new work and new
 * records.
 */
#include "device/events/fake_main_window.h"

#include <algorithm>
#include <chrono>
#include <future>

#include "device/events/message_codes.h"

namespace tessarin::testing {

using Kind = WindowCall::Kind;

void PrintTo(const WindowCall& call, std::ostream* out) {
    // Indexed by the value of Kind, so the names must stay in the order of the enum.
    static constexpr const char* kNames[] = {"Send",      "Post", "SetTimer", "KillTimer", "Tray",
                                             "ShowGBank", "Hide", "Progress", "Box"};
    *out << kNames[static_cast<int>(call.kind)] << "(" << std::hex << "0x" << call.first << ", 0x"
         << call.second << std::dec << (call.key.empty() ? "" : ", " + call.key) << ")";
}

WindowCall SentCall(std::uint32_t message, std::uint32_t wParam) {
    return {Kind::Send, message, wParam, {}};
}
WindowCall PostedCall(std::uint32_t message, std::uint32_t wParam) {
    return {Kind::Post, message, wParam, {}};
}
WindowCall TimerCall(std::uint32_t id, std::uint32_t period) {
    return {Kind::SetTimer, id, period, {}};
}
WindowCall KillTimerCall(std::uint32_t id) {
    return {Kind::KillTimer, id, 0, {}};
}
WindowCall TrayIconCall(int mode, int icon) {
    return {Kind::TrayIcon, static_cast<std::uint64_t>(mode), static_cast<std::uint64_t>(icon), {}};
}
WindowCall BankCall(KeyBank bank) {
    return {Kind::ShowGBank, static_cast<std::uint64_t>(bank), 0, {}};
}
WindowCall HideCall() {
    return {Kind::Hide, 0, 0, {}};
}
WindowCall ProgressCall(bool shown) {
    return {Kind::Progress, shown ? 1u : 0u, 0, {}};
}
WindowCall BoxCall(const std::string& key) {
    return {Kind::Box, 0, 0, key};
}

// thread_ is the last member declared, so the lock, the queue and the flags exist before Run
// touches them.
FakeMainWindow::FakeMainWindow() : thread_([this] { Run(); }) {}

FakeMainWindow::~FakeMainWindow() {
    {
        // Set under the lock, so that Run cannot check the flag, miss the change and then sleep
        // through the notification.
        std::lock_guard hold(lock_);
        closing_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

std::intptr_t FakeMainWindow::SendMessage(std::uint32_t message, std::uintptr_t wParam,
                                          std::intptr_t) {
    Queue(
        [this, message, wParam] { Record(SentCall(message, static_cast<std::uint32_t>(wParam))); },
        true);
    return 0;
}

void FakeMainWindow::PostMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t) {
    Queue([this, message,
           wParam] { Record(PostedCall(message, static_cast<std::uint32_t>(wParam))); },
          false);
}

void FakeMainWindow::SetTimer(std::uint32_t id, std::uint32_t periodMs) {
    Queue([this, id, periodMs] { Record(TimerCall(id, periodMs)); }, false);
}

void FakeMainWindow::KillTimer(std::uint32_t id) {
    Queue([this, id] { Record(KillTimerCall(id)); }, false);
}

void FakeMainWindow::SetTrayIcon(int mode, int icon) {
    Queue(
        [this, mode, icon] {
            {
                // Released before Record, which locks the same non-recursive mutex.
                std::lock_guard hold(lock_);
                // The indicator changes only the shown icon; another mode with an icon changes
                // both, and with 0 restores the remembered one. After icon 141 and then the
                // indicator, (kTrayIconRemembered, 0) shows 141 again.
                if (mode == kTrayIconIndicator) {
                    shownIcon_ = kIconIndicator;
                } else if (icon != 0) {
                    shownIcon_ = rememberedIcon_ = icon;
                } else {
                    shownIcon_ = rememberedIcon_;
                }
            }
            Record(TrayIconCall(mode, icon));
        },
        false);
}

void FakeMainWindow::ShowGBank(KeyBank bank) {
    Queue([this, bank] { Record(BankCall(bank)); }, true);
}

void FakeMainWindow::HideWindow() {
    Queue([this] { Record(HideCall()); }, false);
}

void FakeMainWindow::ShowProgressPicture(bool shown) {
    Queue([this, shown] { Record(ProgressCall(shown)); }, false);
}

MessageAnswer FakeMainWindow::ShowMessage(const Message& message) {
    const std::string key(message.key);
    Queue([this, key] { Record(BoxCall(key)); }, true);
    return MessageAnswer::Ok;
}

std::vector<WindowCall> FakeMainWindow::Calls() const {
    std::lock_guard hold(lock_);
    // Returns a copy, so the caller can read it while the window's thread goes on appending.
    return calls_;
}

std::vector<WindowCall> FakeMainWindow::CallsFrom(std::size_t skip) const {
    std::vector<WindowCall> calls = Calls();
    // A skip beyond the end gives an empty list: with 5 calls, skipping 7 erases just the 5.
    calls.erase(calls.begin(),
                calls.begin() + static_cast<std::ptrdiff_t>(std::min(skip, calls.size())));
    return calls;
}

int FakeMainWindow::ShownIcon() const {
    std::lock_guard hold(lock_);
    return shownIcon_;
}

bool FakeMainWindow::WaitFor(
    const std::function<bool(const std::vector<WindowCall>&)>& done) const {
    std::unique_lock hold(lock_);
    // The condition runs with lock_ held, so it must not call Calls or another method that locks.
    return changed_.wait_for(hold, std::chrono::seconds(30), [&] { return done(calls_); });
}

bool FakeMainWindow::WaitForCall(const WindowCall& call) const {
    return WaitFor([&](const std::vector<WindowCall>& calls) {
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    });
}

void FakeMainWindow::RunOnWindowThread(const std::function<void()>& work) {
    Queue(work, true);
}

bool FakeMainWindow::WaitForQueuedCall() const {
    std::unique_lock hold(lock_);
    // Run has already popped the work in progress and released the lock, so whatever is in the
    // queue came after it.
    return changed_.wait_for(hold, std::chrono::seconds(30), [&] { return !queue_.empty(); });
}

void FakeMainWindow::Queue(std::function<void()> work, bool wait) {
    // On the window's own thread the work runs at once; queued with a wait, it would wait for
    // itself.
    if (std::this_thread::get_id() == thread_.get_id()) {
        work();
        return;
    }
    std::promise<void> done;
    std::future<void> finished = done.get_future();
    {
        std::lock_guard hold(lock_);
        // Work that comes during closing is dropped, and the caller leaves without waiting, since
        // Run may have ended and nobody would fulfil the promise.
        if (closing_) {
            return;
        }
        if (wait) {
            // References to the caller's locals will do, because the caller stays in
            // finished.wait() until the promise is set.
            queue_.push_back([&work, &done] {
                work();
                done.set_value();
            });
        } else {
            // Nobody waits for this one, so the queue has to own the function.
            queue_.push_back(std::move(work));
        }
    }
    changed_.notify_all();
    if (wait) {
        finished.wait();
    }
}

void FakeMainWindow::Record(WindowCall call) {
    {
        std::lock_guard hold(lock_);
        calls_.push_back(std::move(call));
    }
    changed_.notify_all();
}

void FakeMainWindow::Run() {
    std::unique_lock hold(lock_);
    for (;;) {
        changed_.wait(hold, [this] { return closing_ || !queue_.empty(); });
        // Reached with an empty queue only when closing, so work queued before the close still
        // runs.
        if (queue_.empty()) {
            return;
        }
        std::function<void()> work = std::move(queue_.front());
        queue_.pop_front();
        // The work itself locks lock_ through Record, and other threads must be able to queue
        // while it runs.
        hold.unlock();
        work();
        hold.lock();
    }
}

}  // namespace tessarin::testing
