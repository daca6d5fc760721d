/*
 * Asks a compositor for its globals with hand-built messages on a plain socket.
 * WaylandOffersGlobal sends get_registry and sync together, then takes whole events off a growing
 * buffer until the interface turns up, the sync is answered, or the connection fails. Words travel
 * in the host's byte order, as the protocol has it, so nothing is swapped.
 */
#include "platform/focus/wayland_globals.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace tessarin {
namespace {

// Limits each wait for data, not the whole exchange.
constexpr int kAnswerTimeoutMs = 3000;
// The display has id 1 by protocol. The client assigns the next ids itself and must do so in
// order, so the request creating object 2 goes out before the one creating object 3.
constexpr std::uint32_t kDisplayObject = 1;
constexpr std::uint32_t kRegistryObject = 2;
constexpr std::uint32_t kCallbackObject = 3;
constexpr std::uint16_t kDisplaySync = 0;
constexpr std::uint16_t kDisplayGetRegistry = 1;
constexpr std::uint16_t kRegistryGlobal = 0;
constexpr std::uint16_t kCallbackDone = 0;

// Closes the descriptor on each return path of WaylandOffersGlobal; copying is off so that it is
// closed once.
class Socket {
  public:
    explicit Socket(int fd) : fd_(fd) {}
    ~Socket() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int fd() const { return fd_; }

  private:
    int fd_;
};

// A request with one new_id argument: object, size << 16 | opcode, id.
void AddRequest(std::vector<std::uint32_t>& out, std::uint32_t object, std::uint16_t opcode,
                std::uint32_t newId) {
    out.push_back(object);
    // The size counts the header too: three words are 12 bytes, so get_registry with opcode 1
    // gives 0x000C0001.
    out.push_back(12u << 16 | opcode);
    out.push_back(newId);
}

std::uint32_t Word(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    std::uint32_t value = 0;
    std::memcpy(&value, bytes.data() + at, sizeof value);
    return value;
}

// The interface named by a wl_registry.global event's arguments; empty when malformed.
std::string_view GlobalInterface(const std::vector<std::uint8_t>& bytes, std::size_t at,
                                 std::size_t end) {
    // The arguments are a numeric name, the text's length and the text. For "wl_shm" the length is
    // 7 and the view has 6 characters. The view points into the buffer, so it holds until more
    // bytes are added.
    if (end - at < 8) {
        return {};
    }
    const std::uint32_t length = Word(bytes, at + 4);  // with its ending zero
    if (length == 0 || length > end - at - 8) {
        return {};
    }
    return {reinterpret_cast<const char*>(bytes.data() + at + 8), length - 1};
}

}  // namespace

bool WaylandOffersGlobal(const std::string& socket, std::string_view interface) {
    sockaddr_un address{};
    // The path must fit together with its ending zero.
    if (socket.size() >= sizeof address.sun_path) {
        return false;
    }
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, socket.c_str(), socket.size() + 1);
    Socket connection(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (connection.fd() < 0 ||
        ::connect(connection.fd(), reinterpret_cast<const sockaddr*>(&address), sizeof address) !=
            0) {
        return false;
    }
    std::vector<std::uint32_t> requests;
    AddRequest(requests, kDisplayObject, kDisplayGetRegistry, kRegistryObject);
    AddRequest(requests, kDisplayObject, kDisplaySync, kCallbackObject);
    const std::size_t size = requests.size() * sizeof(std::uint32_t);
    if (::send(connection.fd(), requests.data(), size, MSG_NOSIGNAL) !=
        static_cast<ssize_t>(size)) {
        return false;
    }
    std::vector<std::uint8_t> bytes;
    std::size_t at = 0;
    while (true) {
        // Whole messages first.
        while (bytes.size() - at >= 8) {
            const std::uint32_t object = Word(bytes, at);
            const std::uint32_t sizeAndOpcode = Word(bytes, at + 4);
            const std::size_t messageSize = sizeAndOpcode >> 16;
            const auto opcode = static_cast<std::uint16_t>(sizeAndOpcode & 0xFFFF);
            // A message is at least its 8-byte header. A size of 0 would leave `at` in place and
            // loop forever.
            if (messageSize < 8) {
                return false;
            }
            // The rest of this message is still to come; `at` stays on its header for the next
            // round.
            if (bytes.size() - at < messageSize) {
                break;
            }
            if (object == kRegistryObject && opcode == kRegistryGlobal &&
                GlobalInterface(bytes, at + 8, at + messageSize) == interface) {
                return true;
            }
            if (object == kCallbackObject && opcode == kCallbackDone) {
                return false;  // every global has been announced
            }
            at += messageSize;
        }
        pollfd ready{connection.fd(), POLLIN, 0};
        // A timeout and a poll error both end the search.
        if (::poll(&ready, 1, kAnswerTimeoutMs) <= 0) {
            return false;
        }
        std::uint8_t buffer[4096];
        const ssize_t got = ::recv(connection.fd(), buffer, sizeof buffer, 0);
        if (got <= 0) {
            return false;
        }
        bytes.insert(bytes.end(), buffer, buffer + got);
    }
}

}  // namespace tessarin
