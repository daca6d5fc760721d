#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tessarin {

// The requests a second start hands to the running instance: the window message and the code
// its handler checks.
struct InstanceRequest {
    std::uint32_t message = 0;
    std::uint32_t code = 0;
};

// The folder of the instance lock and sockets: $XDG_RUNTIME_DIR/tessarin, or a folder of the
// user's own under /tmp without a runtime folder; mode 0700 and owned by the user, or "" when
// it cannot be made so.
std::filesystem::path InstanceFolder();

// The first process, oldest first, whose executable file name equals `name` ignoring case,
// the calling process included; 0 when none matches or /proc cannot be read.
pid_t FindRunningInstance(std::string_view executableName);

// The per-user lock named `name` (the single-instance mutex). Held until destroyed; the lock
// is released by the system when the process ends, however it ends.
class InstanceLock {
  public:
    enum class State { Created, AlreadyHeld, Unavailable };

    explicit InstanceLock(std::string_view name);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Created: this process now holds it. AlreadyHeld: another process holds it.
    // Unavailable: the folder or file could not be used; the caller goes on as the instance.
    State state() const { return state_; }

  private:
    int fd_ = -1;
    State state_ = State::Unavailable;
};

// The running instance's end: a socket named after this process in InstanceFolder() that
// takes one request per connection from processes of the same user and answers it.
class InstanceServer {
  public:
    InstanceServer();
    ~InstanceServer();  // closes the socket and removes its file
    InstanceServer(const InstanceServer&) = delete;
    InstanceServer& operator=(const InstanceServer&) = delete;

    bool IsListening() const { return listenFd_ >= 0; }
    // The listening descriptor, for the event loop to watch for readability.
    int Descriptor() const { return listenFd_; }

    // Accepts one waiting connection without blocking. A peer of another user, a request that
    // is not whole, or none waiting give nothing (the connection is closed). The connection of
    // a request stays open until Answer. The activation token is the second start's, for the
    // window the request shows ("" when its launcher gave none).
    struct Pending {
        InstanceRequest request;
        int connectionFd = -1;
        std::string activationToken;
    };
    std::optional<Pending> TakeRequest();
    void Answer(Pending& pending, std::int32_t answer);

  private:
    int listenFd_ = -1;
    std::filesystem::path socketPath_;
};

// Hands the request to the instance with process id `pid` and waits for its answer (up to
// `timeoutMs`), with the activation token of this start ($XDG_ACTIVATION_TOKEN) when its
// launcher gave one. False when that process has no socket, is not of this user, or does not
// answer.
bool SignalInstance(pid_t pid, InstanceRequest request, int timeoutMs = 5000);

}  // namespace tessarin
