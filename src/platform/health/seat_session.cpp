/*
 * Looks in logind's state files for a session of the user that is active on a local seat. The
 * user's file lists the session ids, and the first session whose own file meets the conditions is
 * returned.
 */
#include "platform/health/seat_session.h"

#include <fstream>
#include <map>
#include <sstream>

namespace tessarin {
namespace {

// The KEY=VALUE lines of one of logind's state files.
std::map<std::string, std::string> StateFile(const std::filesystem::path& file) {
    std::map<std::string, std::string> values;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t equals = line.find('=');
        if (equals != std::string::npos && !line.starts_with('#')) {
            // The first '=' splits the line, so a value may contain more of them; a repeated key
            // keeps its last value.
            values[line.substr(0, equals)] = line.substr(equals + 1);
        }
    }
    return values;
}

}  // namespace

SeatSession FindSeatSession(const std::filesystem::path& runRoot, uid_t uid) {
    SeatSession result;
    const std::filesystem::path systemd = runRoot / "systemd";
    const std::filesystem::path userFile = systemd / "users" / std::to_string(uid);
    // StateFile returns an empty map for a missing file too, so existence is tested separately.
    std::ifstream probe(userFile);
    if (!probe) {
        return result;
    }
    result.loginManager = true;
    std::istringstream sessions(StateFile(userFile)["SESSIONS"]);
    std::string id;
    while (sessions >> id) {
        // The id becomes a file name and must stay inside the sessions directory.
        if (id.find('/') != std::string::npos || id.starts_with('.')) {
            continue;
        }
        auto session = StateFile(systemd / "sessions" / id);
        // A missing key reads as empty, so a session without REMOTE counts as local.
        if (!session["SEAT"].empty() && session["ACTIVE"] == "1" && session["REMOTE"] != "1") {
            result.localActive = true;
            result.session = id;
            result.seat = session["SEAT"];
            return result;
        }
    }
    return result;
}

}  // namespace tessarin
