/*
 * Carries work to the user-interface thread as queued Qt calls and, for RunAndWait, brings the
 * result back. The closed flag and each call's progress are guarded by one mutex, and a condition
 * variable wakes waiting callers when work finishes or Close is called. Queued calls check the
 * flag again when their turn comes, so work queued before Close is dropped if it has not begun.
 */
#include "platform/window/ui_thread_call.h"

#include <QMetaObject>

namespace tessarin {
namespace {

struct PendingResult {
    bool started = false;
    bool done = false;
    std::intptr_t value = 0;
};

}  // namespace

UiThreadCall::UiThreadCall(QObject* receiver)
    : receiver_(receiver), uiThread_(std::this_thread::get_id()) {}

std::optional<std::intptr_t> UiThreadCall::RunAndWait(std::function<std::intptr_t()> work) {
    if (IsClosed()) {
        return std::nullopt;
    }
    // Queuing and waiting here would deadlock, as this thread is the one that has to run the work.
    if (OnUiThread()) {
        return work();
    }
    auto result = std::make_shared<PendingResult>();
    // The queued call holds its own references to the shared state and the result, so both outlast
    // a caller that has stopped waiting.
    std::shared_ptr<Shared> shared = shared_;
    const bool queued = QMetaObject::invokeMethod(
        receiver_.data(),
        [shared, result, work = std::move(work)] {
            {
                std::lock_guard hold(shared->lock);
                if (shared->closed) {
                    return;
                }
                // Set under the same lock that checked closed, so a waiter sees either work that
                // will not start or work it must wait for.
                result->started = true;
            }
            // Run without the lock, so the work itself may call Close, IsClosed or Queue.
            const std::intptr_t value = work();
            {
                std::lock_guard hold(shared->lock);
                result->value = value;
                result->done = true;
            }
            shared->changed.notify_all();
        },
        Qt::QueuedConnection);
    if (!queued) {
        return std::nullopt;
    }
    std::unique_lock hold(shared->lock);
    // Work that has begun may use the caller's data: it is waited for even when closing.
    shared->changed.wait(hold,
                         [&] { return result->done || (shared->closed && !result->started); });
    if (!result->done) {
        return std::nullopt;
    }
    return result->value;
}

void UiThreadCall::Queue(std::function<void()> work) {
    if (IsClosed()) {
        return;
    }
    std::shared_ptr<Shared> shared = shared_;
    QMetaObject::invokeMethod(
        receiver_.data(),
        [shared, work = std::move(work)] {
            {
                std::lock_guard hold(shared->lock);
                if (shared->closed) {
                    return;
                }
            }
            work();
        },
        Qt::QueuedConnection);
}

void UiThreadCall::Close() {
    {
        std::lock_guard hold(shared_->lock);
        shared_->closed = true;
    }
    shared_->changed.notify_all();
}

bool UiThreadCall::IsClosed() const {
    std::lock_guard hold(shared_->lock);
    return shared_->closed;
}

}  // namespace tessarin
