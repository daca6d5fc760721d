#pragma once

#include <cstdint>
#include <deque>
#include <vector>

namespace tessarin::kbdsim {

// One connected client: its socket and the packets it has not yet taken. A client that stops
// reading is dropped once its queue is full rather than holding up the others.
class ClientConnection {
  public:
    explicit ClientConnection(int fd) : fd_(fd) {}
    ~ClientConnection();
    ClientConnection(ClientConnection&& other) noexcept;
    ClientConnection& operator=(ClientConnection&& other) noexcept;
    ClientConnection(const ClientConnection&) = delete;
    ClientConnection& operator=(const ClientConnection&) = delete;

    int fd() const { return fd_; }
    bool open() const { return fd_ >= 0; }
    bool wantsToWrite() const { return !outbox_.empty(); }

    // Queues the packet and sends what the socket takes; closes the client on failure.
    void Send(std::vector<std::uint8_t> packet);
    // Sends queued packets while the socket takes them.
    void Flush();
    void Close();

  private:
    static constexpr std::size_t kMaxQueued = 1024;
    int fd_ = -1;
    std::deque<std::vector<std::uint8_t>> outbox_;
};

}  // namespace tessarin::kbdsim
