#pragma once

namespace tessarin::pellix {

// An eventfd that wakes a thread waiting in poll: readable once Notify has been called.
class WakeSignal {
  public:
    WakeSignal();
    ~WakeSignal();
    WakeSignal(const WakeSignal&) = delete;
    WakeSignal& operator=(const WakeSignal&) = delete;

    bool valid() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    void Notify();
    // Makes the signal unreadable again.
    void Clear();

  private:
    int fd_;
};

}  // namespace tessarin::pellix
