#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tessarin::cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
// A wrong or missing argument, or an input file that is missing or cannot be opened.
inline constexpr int kExitUsage = 2;

// Options given before the command (the parser's option table in tool.cpp fills them); a
// command's own options (Command::options) fill the same fields.
struct GlobalOptions {
    // --device: the keyboard the device commands talk to, as TESSARIN_DEVICE names it (sim,
    // sim:PATH or hidraw); nothing keeps the environment's choice.
    std::optional<std::string> device;
    bool json = false;    // --json: output for scripts
    bool verify = false;  // --verify: compare the keyboard with the file after writing
};

struct CommandInvocation {
    GlobalOptions options;
    std::vector<std::string> arguments;  // the given ones; optional names may be left out
};

// One command of the tool. Each lives in its own file as `const Command kXxxCommand` and has
// a row in the table of command_table.cpp.
struct Command {
    std::string_view name;
    // Space-separated, e.g. "JSON OUT"; a name in brackets ("[PROFILE]") may be left out, the
    // others are required. Their number is checked.
    std::string_view argumentNames;
    std::string_view options;      // the command's own options, space-separated, e.g. "--json"
    std::string_view summary;      // one line for the tool's usage
    std::string_view description;  // the rest of the command's --help
    int (*run)(const CommandInvocation& invocation);
    // The command reads its options (and their values) from the arguments itself; the
    // arguments come unchecked, in order.
    bool ownOptions = false;
};

std::span<const Command* const> Commands();

}  // namespace tessarin::cli
