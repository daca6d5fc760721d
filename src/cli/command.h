#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tessarin::cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
// A wrong or missing argument, or an input file that is missing or cannot be opened.
inline constexpr int kExitUsage = 2;

// Options given before the command. The device commands will add theirs here (--device,
// --json); the parser's option table in tool.cpp fills them.
struct GlobalOptions {};

struct CommandInvocation {
    const GlobalOptions& options;
    std::vector<std::string> arguments;  // as many as the command's argument names
};

// One command of the tool. Each lives in its own file as `const Command kXxxCommand` and has
// a row in the table of command_table.cpp.
struct Command {
    std::string_view name;
    std::string_view argumentNames;  // space-separated, e.g. "JSON OUT"; their number is checked
    std::string_view summary;        // one line for the tool's usage
    std::string_view description;    // the rest of the command's --help
    int (*run)(const CommandInvocation& invocation);
};

std::span<const Command* const> Commands();

}  // namespace tessarin::cli
