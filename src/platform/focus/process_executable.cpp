/*
 * Finds a process's program through its /proc link; a bad pid or an unreadable link gives an empty
 * string.
 */
#include "platform/focus/process_executable.h"

#include <unistd.h>

#include <array>

namespace tessarin {

std::string ProcessExecutable(int pid) {
    if (pid <= 0) {
        return {};
    }
    const std::string link = "/proc/" + std::to_string(pid) + "/exe";
    std::array<char, 4096> target{};
    const ssize_t size = ::readlink(link.c_str(), target.data(), target.size());
    // readlink cuts silently, so a full buffer counts as failure.
    if (size <= 0 || static_cast<std::size_t>(size) >= target.size()) {
        return {};
    }
    return std::string(target.data(), static_cast<std::size_t>(size));
}

}  // namespace tessarin
