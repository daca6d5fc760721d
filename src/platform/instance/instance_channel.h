#pragma once

#include <sys/socket.h>
#include <sys/types.h>
#include <sys/un.h>

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/instance/single_instance.h"

// The wire between a second start and the running instance: 8 request bytes (message, code),
// 4 answer bytes, all little-endian, over a Unix stream socket named after the server's pid.
// The request may be followed, in the same write, by the activation token the second start's
// launcher gave it: one length byte and that many bytes.
namespace tessarin {

using InstanceDeadline = std::chrono::steady_clock::time_point;

inline constexpr std::size_t kInstanceRequestSize = 8;
inline constexpr std::size_t kInstanceAnswerSize = 4;
inline constexpr std::size_t kMaxActivationTokenSize = 255;

std::filesystem::path InstanceSocketPath(const std::filesystem::path& folder, pid_t pid);

// The address of a socket file; nothing when the path does not fit.
std::optional<sockaddr_un> InstanceSocketAddress(const std::filesystem::path& path);

std::optional<ucred> PeerCredentials(int socketFd);

std::array<std::uint8_t, kInstanceRequestSize> EncodeInstanceRequest(InstanceRequest request);
InstanceRequest DecodeInstanceRequest(const std::array<std::uint8_t, kInstanceRequestSize>& bytes);

// The bytes that follow a request for its activation token; none for an empty token or one
// longer than kMaxActivationTokenSize.
std::vector<std::uint8_t> EncodeActivationToken(std::string_view token);
// The token after a request already received, when it came with it; "" otherwise.
std::string ReceiveActivationToken(int fd, InstanceDeadline deadline);

// Whole transfers on a non-blocking descriptor; false on end of stream, error or deadline.
bool ReceiveExactly(int fd, std::uint8_t* data, std::size_t size, InstanceDeadline deadline);
bool SendExactly(int fd, const std::uint8_t* data, std::size_t size, InstanceDeadline deadline);

}  // namespace tessarin
