/*
 * Opens either end of the simulator's Unix socket and returns a descriptor for the caller to
 * close, or -1 with a message. Both ends check the path first. The listening side then probes for
 * a live simulator and removes a leftover file, because bind fails on a path that exists.
 */
#include "kbdsim/sim_socket.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

namespace tessarin::kbdsim {
namespace {

std::optional<sockaddr_un> SocketAddress(const std::string& path) {
    sockaddr_un address{};
    // The terminating zero must fit as well: on Linux, where sun_path has 108 bytes, the longest
    // path is 107.
    if (path.empty() || path.size() >= sizeof(address.sun_path)) {
        return std::nullopt;
    }
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return address;
}

SocketResult Fail(int fd, const std::string& what) {
    // Built before the close, which could overwrite errno.
    std::string error = what + ": " + std::strerror(errno);
    if (fd >= 0) {
        ::close(fd);
    }
    return {-1, error};
}

int Connect(const sockaddr_un& address, int flags) {
    int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC | flags, 0);
    if (fd < 0) {
        return -1;
    }
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        // The close may change errno, which Fail reads later for ConnectToSimulator.
        int saved = errno;
        ::close(fd);
        errno = saved;
        return -1;
    }
    return fd;
}

// Removes a socket file left behind by a simulator that is gone.
std::string ClearStaleSocket(const std::string& path, const sockaddr_un& address) {
    struct stat info {};
    // lstat looks at a symbolic link itself, so a link is refused below even when it leads to a
    // socket. An empty result lets bind go ahead.
    if (::lstat(path.c_str(), &info) != 0) {
        return {};
    }
    if (!S_ISSOCK(info.st_mode)) {
        return path + " exists and is not a socket";
    }
    int probe = Connect(address, 0);
    if (probe >= 0) {
        ::close(probe);
        return "another simulator is listening on " + path;
    }
    ::unlink(path.c_str());
    return {};
}

}  // namespace

SocketResult OpenListeningSocket(const std::string& path) {
    std::optional<sockaddr_un> address = SocketAddress(path);
    if (!address) {
        return {-1, path.empty() ? "no socket path: XDG_RUNTIME_DIR is unset and no private "
                                   "folder could be made under /tmp"
                                 : "socket path too long: " + path};
    }
    if (std::string stale = ClearStaleSocket(path, *address); !stale.empty()) {
        return {-1, stale};
    }
    int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return Fail(fd, "cannot create a socket");
    }
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0) {
        return Fail(fd, "cannot bind " + path);
    }
    ::chmod(path.c_str(), 0600);
    // Since bind has created the file, a failure from here on must remove it, unlike those above.
    if (::listen(fd, 16) != 0) {
        ::unlink(path.c_str());
        return Fail(fd, "cannot listen on " + path);
    }
    return {fd, {}};
}

SocketResult ConnectToSimulator(const std::string& path) {
    std::optional<sockaddr_un> address = SocketAddress(path);
    if (!address) {
        return {-1, path.empty() ? "no socket path" : "socket path too long: " + path};
    }
    int fd = Connect(*address, 0);
    if (fd < 0) {
        // Connect has already closed its descriptor, so Fail gets -1.
        return Fail(-1, "no simulator at " + path);
    }
    return {fd, {}};
}

}  // namespace tessarin::kbdsim
