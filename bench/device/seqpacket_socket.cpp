/*
 * Builds Unix socket addresses and opens message-preserving connections with them, reporting
 * failure as an empty optional or -1.
 */
#include "device/seqpacket_socket.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <string>

namespace tessarin::bench {

std::optional<sockaddr_un> UnixAddress(const std::filesystem::path& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string text = path.string();
    // The terminating null needs a byte as well: with Linux's 108-byte sun_path, 107 characters
    // fit and 108 do not.
    if (text.size() >= sizeof address.sun_path) {
        return std::nullopt;
    }
    std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
    return address;
}

int ConnectSeqpacket(const std::filesystem::path& path) {
    const std::optional<sockaddr_un> address = UnixAddress(path);
    if (!address) {
        return -1;
    }
    const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    // When socket() itself fails, its -1 falls through to the last return.
    if (fd >= 0 &&
        ::connect(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace tessarin::bench
