#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

namespace tessarin {

// Lets one thread at a time use the transport: for one transfer (Enter/Leave, re-entrant on
// the owning thread), or for a whole session from BeginSession to EndSession (HoldSession /
// ReleaseSession). Another thread's transfers wait until the owner leaves and its session, if
// any, is released, so a session is never interleaved with another thread's reports.
//
// The session hold is a flag of the owning thread, not a count: a second BeginSession on the
// same thread keeps the one hold, and one EndSession releases it, as one EndSession ends the
// keyboard's session. A thread that ends while it holds a session releases it, so a session
// whose EndSession never comes cannot block the other threads beyond its thread's life.
class TransferGate {
  public:
    void Enter();
    void Leave();

    // Keeps the gate for this thread after it leaves, until ReleaseSession. Only for a thread
    // that has entered.
    void HoldSession();
    // Ends this thread's session hold; nothing when it holds none.
    void ReleaseSession();

    bool HeldByThisThread() const;
    bool SessionHeldByThisThread() const;

  private:
    friend struct SessionHoldReleaser;
    void ReleaseEverythingOf(std::thread::id thread);
    void FreeIfUnused();

    mutable std::mutex lock_;
    std::condition_variable freed_;
    std::thread::id owner_;
    int depth_ = 0;
    bool session_ = false;
};

// The process's one gate.
TransferGate& GetTransferGate();

// Enters the gate for a scope.
class GateEntry {
  public:
    explicit GateEntry(TransferGate& gate) : gate_(gate) { gate_.Enter(); }
    ~GateEntry() { gate_.Leave(); }
    GateEntry(const GateEntry&) = delete;
    GateEntry& operator=(const GateEntry&) = delete;

  private:
    TransferGate& gate_;
};

}  // namespace tessarin
