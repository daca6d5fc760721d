/*
 * Collects requested collections in a bit mask that one worker thread empties and sends. Request
 * has an effect only between Start and Stop; Stop discards the mask and joins the worker. The
 * mask, the flags and the thread handle are guarded by lock_, which is free while send_ runs.
 */
#include "pellix/status_resender.h"

#include <utility>

namespace tessarin::pellix {

StatusResender::StatusResender(std::function<void(Collection)> send) : send_(std::move(send)) {}

StatusResender::~StatusResender() {
    Stop();
}

void StatusResender::Start() {
    std::lock_guard guard(lock_);
    if (accepting_) {
        return;
    }
    accepting_ = true;
    stopping_ = false;
    pending_ = 0;
}

void StatusResender::Request(CollectionMask collections) {
    {
        std::lock_guard guard(lock_);
        if (!accepting_) {
            return;
        }
        // Asking twice for a collection before the worker takes the mask results in one send.
        pending_ = static_cast<CollectionMask>(pending_ | collections);
        // The thread starts with the first request: a run that never resends never pays for it.
        if (!thread_.joinable()) {
            thread_ = std::thread([this] { Run(); });
        }
    }
    wake_.notify_one();
}

void StatusResender::Stop() {
    std::thread running;
    {
        std::lock_guard guard(lock_);
        accepting_ = false;
        stopping_ = true;
        pending_ = 0;
        // Moved out so that the join runs without the lock, which Run needs to finish.
        running = std::move(thread_);
    }
    wake_.notify_one();
    if (running.joinable()) {
        running.join();
    }
}

void StatusResender::Run() {
    std::unique_lock guard(lock_);
    for (;;) {
        wake_.wait(guard, [this] { return stopping_ || pending_ != 0; });
        if (stopping_) {
            return;
        }
        // Emptied before unlocking, so requests arriving during the sends make up the next round.
        CollectionMask due = std::exchange(pending_, CollectionMask{0});
        guard.unlock();
        for (Collection collection : kAllCollections) {
            if ((due & MaskOf(collection)) != 0) {
                send_(collection);
            }
        }
        guard.lock();
    }
}

}  // namespace tessarin::pellix
