#include "cli/tool.h"

#include <algorithm>
#include <array>
#include <new>
#include <string>
#include <vector>

#include "cli/command.h"
#include "cli/console.h"

namespace tessarin::cli {
namespace {

constexpr std::string_view kToolName = "tessarinctl";

// Options before the command. An option that takes a value will carry it in GlobalOptions.
enum class GlobalAction { Help, Version };
struct GlobalOption {
    std::string_view name;
    std::string_view shortName;
    GlobalAction action;
};
constexpr std::array<GlobalOption, 2> kGlobalOptions = {{
    {"--help", "-h", GlobalAction::Help},
    {"--version", "", GlobalAction::Version},
}};

std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    while (!text.empty()) {
        const std::size_t space = text.find(' ');
        words.push_back(text.substr(0, space));
        text = space == std::string_view::npos ? std::string_view() : text.substr(space + 1);
    }
    return words;
}

std::string Usage() {
    std::string text =
        "Usage: tessarinctl [--help] [--version] COMMAND [ARGUMENTS]\n\n"
        "Reads and writes Tessarin keyboard profile files.\n\nCommands:\n";
    for (const Command* command : Commands()) {
        std::string head =
            "  " + std::string(command->name) + " " + std::string(command->argumentNames);
        head.resize(std::max<std::size_t>(head.size() + 2, 20), ' ');
        text += head + std::string(command->summary) + "\n";
    }
    text +=
        "\nRun 'tessarinctl COMMAND --help' for the help of one command.\n"
        "Exit status: 0 success, 1 failure, 2 a wrong or missing argument or an input file\n"
        "that is missing or cannot be opened.\n";
    return text;
}

std::string CommandHelp(const Command& command) {
    return "Usage: tessarinctl " + std::string(command.name) + " " +
           std::string(command.argumentNames) + "\n\n" + std::string(command.summary) + "\n\n" +
           std::string(command.description);
}

int UsageError(const std::string& message, std::string_view command = {}) {
    const std::string helpCall =
        std::string(kToolName) + (command.empty() ? "" : " " + std::string(command)) + " --help";
    PrintError(message + " (see '" + helpCall + "')");
    return kExitUsage;
}

bool IsHelp(std::string_view argument) {
    return argument == "--help" || argument == "-h";
}

bool LooksLikeOption(std::string_view argument) {
    return argument.size() > 1 && argument.front() == '-';
}

int RunCommand(const Command& command, const GlobalOptions& options,
               std::span<const std::string_view> arguments) {
    if (std::any_of(arguments.begin(),
                    std::find(arguments.begin(), arguments.end(), std::string_view("--")),
                    IsHelp)) {
        return PrintOut(CommandHelp(command)) ? kExitOk : kExitFailure;
    }
    CommandInvocation invocation{options, {}};
    bool optionsEnded = false;
    for (const std::string_view argument : arguments) {
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && LooksLikeOption(argument)) {
            return UsageError(
                std::string(command.name) + ": unknown option '" + std::string(argument) + "'",
                command.name);
        } else {
            invocation.arguments.emplace_back(argument);
        }
    }
    const auto names = Words(command.argumentNames);
    if (invocation.arguments.size() < names.size()) {
        return UsageError(std::string(command.name) + ": missing argument " +
                              std::string(names[invocation.arguments.size()]),
                          command.name);
    }
    if (invocation.arguments.size() > names.size()) {
        return UsageError(std::string(command.name) + ": unexpected argument '" +
                              invocation.arguments[names.size()] + "'",
                          command.name);
    }
    try {
        return command.run(invocation);
    } catch (const std::bad_alloc&) {
        PrintError(std::string(command.name) + ": out of memory");
        return kExitFailure;
    }
}

}  // namespace

int RunTool(std::span<const std::string_view> arguments) {
    GlobalOptions options;
    std::size_t next = 0;
    for (; next < arguments.size() && LooksLikeOption(arguments[next]); ++next) {
        const std::string_view argument = arguments[next];
        if (argument == "--") {
            ++next;
            break;
        }
        const auto option =
            std::find_if(kGlobalOptions.begin(), kGlobalOptions.end(), [&](const auto& o) {
                return argument == o.name || (!o.shortName.empty() && argument == o.shortName);
            });
        if (option == kGlobalOptions.end()) {
            return UsageError("unknown option '" + std::string(argument) + "'");
        }
        switch (option->action) {
            case GlobalAction::Help:
                return PrintOut(Usage()) ? kExitOk : kExitFailure;
            case GlobalAction::Version:
                return PrintOut(std::string(kToolName) + " " TESSARIN_VERSION "\n") ? kExitOk
                                                                                    : kExitFailure;
        }
    }
    if (next == arguments.size()) {
        return PrintOut(Usage()) ? kExitOk : kExitFailure;
    }
    const auto commands = Commands();
    const auto command = std::find_if(commands.begin(), commands.end(),
                                      [&](const Command* c) { return c->name == arguments[next]; });
    if (command == commands.end()) {
        return UsageError("unknown command '" + std::string(arguments[next]) + "'");
    }
    return RunCommand(**command, options, arguments.subspan(next + 1));
}

}  // namespace tessarin::cli
