#pragma once

#include <sys/un.h>

#include <filesystem>
#include <optional>

namespace tessarin::bench {

// The address of a Unix socket at `path`; nothing when the path is too long for one.
std::optional<sockaddr_un> UnixAddress(const std::filesystem::path& path);

// A SOCK_SEQPACKET connection to the socket at `path`, or -1.
int ConnectSeqpacket(const std::filesystem::path& path);

}  // namespace tessarin::bench
