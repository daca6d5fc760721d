#pragma once

namespace tessarin {

// Command 1. Opens the keyboard's session and keeps the transport for this thread until
// EndSession, so that no other thread's report comes between (the hold is taken whatever the
// result, since callers end every session they begin).
int BeginSession();

// Command 2, sent after a 10 ms pause; then releases this thread's hold on the transport. A
// thread that holds no session waits its turn like any transfer. Never wait for another thread
// (a sent message, a lock that thread takes before a transfer) between BeginSession and
// EndSession: that thread's transfers wait for the session.
int EndSession();

// Begins a session and ends it when the scope ends, unless End was called.
class DeviceSession {
  public:
    DeviceSession() : beginResult_(BeginSession()) {}
    ~DeviceSession() {
        if (!ended_) {
            EndSession();
        }
    }
    DeviceSession(const DeviceSession&) = delete;
    DeviceSession& operator=(const DeviceSession&) = delete;

    int beginResult() const { return beginResult_; }
    int End() {
        ended_ = true;
        return EndSession();
    }

  private:
    int beginResult_;
    bool ended_ = false;
};

}  // namespace tessarin
