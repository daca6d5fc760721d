#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tessarin::wayland_input {

// Carries out one command (its words, the command's name first); false with the reason when
// the command is unknown, malformed or could not be sent.
using CommandRunner =
    std::function<bool(const std::vector<std::string>& words, std::string& reason)>;

// The words after the program's name are one command; without any, each line of standard
// input is one, answered by a line "ok" or "error: REASON" once the compositor has taken it.
// Returns the exit code: 0 when every command was carried out, 1 otherwise.
int RunCommands(int argc, char** argv, const CommandRunner& run);

}  // namespace tessarin::wayland_input
