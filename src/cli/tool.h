#pragma once

#include <span>
#include <string_view>

namespace tessarin::cli {

// tessarinctl [OPTIONS] COMMAND [ARGUMENTS]: parses the command line, runs the command and
// gives the exit code.
int RunTool(std::span<const std::string_view> arguments);

}  // namespace tessarin::cli
