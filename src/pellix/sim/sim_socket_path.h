#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace tessarin::simwire {

// The virtual keyboard's default socket: $XDG_RUNTIME_DIR/tessarin-kbdsim.sock, or, without a
// runtime folder, a folder of the user's own under /tmp (mode 0700). Returns "" when that
// private folder cannot be made or belongs to someone else.
inline std::string DefaultSocketPath() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && *runtime == '/') {
        return std::string(runtime) + "/tessarin-kbdsim.sock";
    }
    std::string folder = "/tmp/tessarin-kbdsim-" + std::to_string(::getuid());
    ::mkdir(folder.c_str(), 0700);
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) ||
        info.st_uid != ::getuid() || (info.st_mode & 077) != 0) {
        return "";
    }
    return folder + "/sock";
}

}  // namespace tessarin::simwire
