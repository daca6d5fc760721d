/*
 * Gives one thread at a time the use of the keyboard, and lets that thread enter again while it
 * has it. The owner keeps the gate as long as it has entries to leave or a session open: after
 * Enter, HoldSession and Leave the depth is 0, but other threads still wait until ReleaseSession.
 */
#include "device/transport/transfer_gate.h"

namespace tessarin {

// Releases a session left open by a thread when that thread ends.
struct SessionHoldReleaser {
    TransferGate* gate = nullptr;
    ~SessionHoldReleaser() {
        if (gate != nullptr) {
            gate->ReleaseEverythingOf(std::this_thread::get_id());
        }
    }
};

namespace {

thread_local SessionHoldReleaser sessionHoldReleaser;

}  // namespace

void TransferGate::Enter() {
    const std::thread::id self = std::this_thread::get_id();
    std::unique_lock hold(lock_);
    freed_.wait(hold, [&] { return owner_ == std::thread::id() || owner_ == self; });
    owner_ = self;
    ++depth_;
}

void TransferGate::Leave() {
    std::lock_guard hold(lock_);
    if (owner_ != std::this_thread::get_id() || depth_ == 0) {
        return;
    }
    --depth_;
    FreeIfUnused();
}

void TransferGate::HoldSession() {
    {
        std::lock_guard hold(lock_);
        if (owner_ != std::this_thread::get_id()) {
            return;
        }
        session_ = true;
    }
    // Thread-local, so it is set without the lock. It stays set after ReleaseSession; at thread
    // end the owner check makes the release do nothing if the gate is no longer this thread's.
    sessionHoldReleaser.gate = this;
}

void TransferGate::ReleaseSession() {
    std::lock_guard hold(lock_);
    if (owner_ != std::this_thread::get_id() || !session_) {
        return;
    }
    session_ = false;
    FreeIfUnused();
}

bool TransferGate::HeldByThisThread() const {
    std::lock_guard hold(lock_);
    return owner_ == std::this_thread::get_id();
}

bool TransferGate::SessionHeldByThisThread() const {
    std::lock_guard hold(lock_);
    return owner_ == std::this_thread::get_id() && session_;
}

void TransferGate::ReleaseEverythingOf(std::thread::id thread) {
    std::lock_guard hold(lock_);
    if (owner_ != thread) {
        return;
    }
    depth_ = 0;
    session_ = false;
    FreeIfUnused();
}

void TransferGate::FreeIfUnused() {
    if (depth_ == 0 && !session_) {
        // The default id belongs to no running thread, so it marks the gate as free.
        owner_ = std::thread::id();
        freed_.notify_all();
    }
}

TransferGate& GetTransferGate() {
    // Never destroyed, so a thread that ends during process exit can still release its session.
    static TransferGate* gate = new TransferGate();
    return *gate;
}

}  // namespace tessarin
