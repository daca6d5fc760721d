#pragma once

#include <string>

namespace tessarin::kbdsim {

struct SocketResult {
    int fd = -1;
    std::string error;  // when fd is -1
};

// Binds and listens on a SOCK_SEQPACKET socket at `path` (mode 0600, non-blocking). A socket
// file nobody answers on any more is replaced; a live one or any other file is left alone.
SocketResult OpenListeningSocket(const std::string& path);

// A blocking connection to the simulator at `path`.
SocketResult ConnectToSimulator(const std::string& path);

}  // namespace tessarin::kbdsim
