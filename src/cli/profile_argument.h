#pragma once

#include <string>

namespace tessarin::cli {

// What every command that reads a profile file does first: the file must exist and pass the
// header check. Returns kExitOk, or the command's exit code once the reason has been printed
// (the check's own message comes through the message sink).
int CheckProfileArgument(const std::string& file);

}  // namespace tessarin::cli
