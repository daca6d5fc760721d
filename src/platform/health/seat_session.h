#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

namespace tessarin {

// What the login manager (systemd-logind) records about the user's sessions under
// <runRoot>/systemd: whether one of them is local and active on a seat, which is where the
// udev rule's "uaccess" gives access.
struct SeatSession {
    bool loginManager = false;  // <runRoot>/systemd/users/<uid> exists
    bool localActive = false;
    std::string session;  // the local active session, e.g. "3"
    std::string seat;     // its seat, e.g. "seat0"
};

SeatSession FindSeatSession(const std::filesystem::path& runRoot, uid_t uid);

}  // namespace tessarin
