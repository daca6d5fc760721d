/*
 * Takes the command line apart and runs the command it names. RunTool reads the options before the
 * command, finds the command in the table and passes the rest to RunCommand, which answers a help
 * request, sorts the arguments with TakeArguments or leaves them to the command, and then runs it.
 * One GlobalOptions carries the flags from both places. The option and argument names in a Command
 * serve twice, for the help text and for checking, so the two cannot drift apart unless the
 * command reads its own options.
 */
#include "cli/tool.h"

#include <algorithm>
#include <array>
#include <new>
#include <string>
#include <vector>

#include "cli/command.h"
#include "cli/console.h"
#include "cli/device_choice.h"

namespace tessarin::cli {
namespace {

constexpr std::string_view kToolName = "tessarinctl";

// Options before the command.
enum class GlobalAction { Help, Version, Device, Json };
struct GlobalOption {
    std::string_view name;
    std::string_view shortName;
    GlobalAction action;
};
constexpr std::array<GlobalOption, 4> kGlobalOptions = {{
    {"--help", "-h", GlobalAction::Help},
    {"--version", "", GlobalAction::Version},
    {"--device", "", GlobalAction::Device},
    {"--json", "", GlobalAction::Json},
}};

// Options a command may offer after its name (Command::options); each sets a field of the
// options.
struct CommandOption {
    std::string_view name;
    // A pointer to the bool member that the option turns on, which lets TakeCommandOption set it
    // without a branch for each option.
    bool GlobalOptions::*flag;
};
constexpr std::array<CommandOption, 2> kCommandOptions = {{
    {"--json", &GlobalOptions::json},
    {"--verify", &GlobalOptions::verify},
}};

// Splits at single spaces: "--json --class" gives two words, and an empty text gives none. The
// words are views into the text, which must outlive them.
std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    while (!text.empty()) {
        const std::size_t space = text.find(' ');
        words.push_back(text.substr(0, space));
        text = space == std::string_view::npos ? std::string_view() : text.substr(space + 1);
    }
    return words;
}

// Argument names in brackets, such as "[ACTION]", may be left out. CheckArgumentCount relies on
// this mark.
bool IsOptionalName(std::string_view name) {
    return name.starts_with('[');
}

bool Offers(const Command& command, std::string_view option) {
    const auto offered = Words(command.options);
    return std::find(offered.begin(), offered.end(), option) != offered.end();
}

// For 'rules' this gives "rules [--json] [--class] [--app-id] [ACTION]". Options get their
// brackets here, while argument names bring their own.
std::string Synopsis(const Command& command) {
    std::string text = std::string(command.name);
    for (const std::string_view option : Words(command.options)) {
        text += " [" + std::string(option) + "]";
    }
    if (!command.argumentNames.empty()) {
        text += " " + std::string(command.argumentNames);
    }
    return text;
}

std::string Usage() {
    std::string text =
        "Usage: tessarinctl [--help] [--version] [--device DEVICE] [--json] COMMAND "
        "[ARGUMENTS]\n\n"
        "Reads and writes Tessarin keyboard profile files, and the keyboard itself.\n\n"
        "Commands:\n";
    for (const Command* command : Commands()) {
        constexpr std::size_t kSummaryColumn = 24;
        std::string head = "  " + Synopsis(*command);
        // At least two spaces must stay before the summary, so a head of up to 22 characters is
        // padded to column 24. "  show FILE" has 11 and fits; the head of 'rules' is longer and
        // puts its summary on the next line, indented by 24.
        if (head.size() + 2 > kSummaryColumn) {
            head += "\n";
            head.append(kSummaryColumn, ' ');
        } else {
            head.resize(kSummaryColumn, ' ');
        }
        text += head + std::string(command->summary) + "\n";
    }
    text +=
        "\nOptions:\n"
        "  --device DEVICE     the keyboard of the device commands, in place of the\n"
        "                      environment variable TESSARIN_DEVICE: 'hidraw' (the\n"
        "                      keyboards on the USB bus, the default), 'sim' (the virtual\n"
        "                      keyboard tessarin-kbdsim at its default socket) or\n"
        "                      'sim:PATH' (the virtual keyboard listening at PATH)\n"
        "  --json              output for scripts, for the commands that offer it\n"
        "\nRun 'tessarinctl COMMAND --help' for the help of one command.\n"
        "Exit status: 0 success, 1 failure, 2 a wrong or missing argument or an input file\n"
        "that is missing or cannot be opened.\n";
    return text;
}

std::string CommandHelp(const Command& command) {
    return "Usage: tessarinctl " + Synopsis(command) + "\n\n" + std::string(command.summary) +
           "\n\n" + std::string(command.description);
}

// With a command the hint leads to that command's help, as in 'tessarinctl show --help'; without
// one it leads to the general usage.
int UsageError(const std::string& message, std::string_view command = {}) {
    const std::string helpCall =
        std::string(kToolName) + (command.empty() ? "" : " " + std::string(command)) + " --help";
    PrintError(message + " (see '" + helpCall + "')");
    return kExitUsage;
}

bool IsHelp(std::string_view argument) {
    return argument == "--help" || argument == "-h";
}

// A lone "-" is not an option, but "--" is, so callers have to test for "--" themselves.
bool LooksLikeOption(std::string_view argument) {
    return argument.size() > 1 && argument.front() == '-';
}

// Sets the command option the argument names; false when the command does not offer it.
bool TakeCommandOption(const Command& command, std::string_view argument, GlobalOptions& options) {
    const auto option = std::find_if(kCommandOptions.begin(), kCommandOptions.end(),
                                     [&](const CommandOption& o) { return o.name == argument; });
    // Both tests are needed: the option must have a flag to set, and this command must list it.
    if (option == kCommandOptions.end() || !Offers(command, argument)) {
        return false;
    }
    options.*(option->flag) = true;
    return true;
}

int CheckArgumentCount(const Command& command, const std::vector<std::string>& arguments) {
    const auto names = Words(command.argumentNames);
    const auto required = static_cast<std::size_t>(
        std::count_if(names.begin(), names.end(), [](auto name) { return !IsOptionalName(name); }));
    // Too few arguments means the index is below the number of names, so names[arguments.size()]
    // exists. 'show' without a file has 0 of 1 and reports names[0], "FILE". Optional names have
    // to come last for this to name the right one.
    if (arguments.size() < required) {
        return UsageError(std::string(command.name) + ": missing argument " +
                              std::string(names[arguments.size()]),
                          command.name);
    }
    if (arguments.size() > names.size()) {
        return UsageError(
            std::string(command.name) + ": unexpected argument '" + arguments[names.size()] + "'",
            command.name);
    }
    return kExitOk;
}

// The command's options and arguments as the table describes them, checked.
int TakeArguments(const Command& command, std::span<const std::string_view> arguments,
                  CommandInvocation& invocation) {
    bool optionsEnded = false;
    for (const std::string_view argument : arguments) {
        // The first "--" is dropped and ends the options, so a file whose name begins with '-' can
        // still be given after it.
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && LooksLikeOption(argument)) {
            if (!TakeCommandOption(command, argument, invocation.options)) {
                return UsageError(
                    std::string(command.name) + ": unknown option '" + std::string(argument) + "'",
                    command.name);
            }
        } else {
            invocation.arguments.emplace_back(argument);
        }
    }
    // Catches a --json given before the command, which the loop above never sees. One after the
    // command was already refused there as an unknown option.
    if (invocation.options.json && !Offers(command, "--json")) {
        return UsageError(std::string(command.name) + ": no --json output", command.name);
    }
    if (const int code = CheckArgumentCount(command, invocation.arguments); code != kExitOk) {
        return code;
    }
    return kExitOk;
}

int RunCommand(const Command& command, const GlobalOptions& options,
               std::span<const std::string_view> arguments) {
    // Looks for help only up to the first "--", or through everything when there is none. This
    // comes before any check, so 'show --help' works without a file, while 'show -- --help' means
    // a file of that name.
    if (std::any_of(arguments.begin(),
                    std::find(arguments.begin(), arguments.end(), std::string_view("--")),
                    IsHelp)) {
        return PrintOut(CommandHelp(command)) ? kExitOk : kExitFailure;
    }
    CommandInvocation invocation{options, {}};
    if (command.ownOptions) {
        // Passed on exactly as typed, including "--"; the command has to check options and counts
        // itself.
        invocation.arguments.assign(arguments.begin(), arguments.end());
    } else if (const int code = TakeArguments(command, arguments, invocation); code != kExitOk) {
        return code;
    }
    // Running out of memory ends in an ordinary failure code; other exceptions are not caught
    // here.
    try {
        return command.run(invocation);
    } catch (const std::bad_alloc&) {
        PrintError(std::string(command.name) + ": out of memory");
        return kExitFailure;
    }
}

// "--device VALUE" or "--device=VALUE"; the value is checked here, used by the device commands.
int TakeDevice(std::span<const std::string_view> arguments, std::size_t& next,
               std::string_view inlineValue, bool hasInlineValue, GlobalOptions& options) {
    std::string_view value = inlineValue;
    // The flag, not an empty value, tells the two forms apart: "--device=" has an empty inline
    // value and must not swallow the next argument.
    if (!hasInlineValue) {
        if (next + 1 >= arguments.size()) {
            return UsageError("--device needs a value: hidraw, sim or sim:PATH");
        }
        // Moves the caller's index onto the value, and the loop in RunTool then steps past it. For
        // '--device sim status' the index goes from 0 to 1 here and to 2 there, which is the
        // command.
        value = arguments[++next];
    }
    if (!IsDeviceChoice(value)) {
        return UsageError("--device: '" + std::string(value) +
                          "' is not a device; use hidraw, sim or sim:PATH");
    }
    // Stored only after the check; if the option is repeated, the last value counts.
    options.device = std::string(value);
    return kExitOk;
}

}  // namespace

int RunTool(std::span<const std::string_view> arguments) {
    GlobalOptions options;
    std::size_t next = 0;
    // Stops at the first argument that is not an option, which is the command's name; options
    // after it belong to the command.
    for (; next < arguments.size() && LooksLikeOption(arguments[next]); ++next) {
        const std::string_view argument = arguments[next];
        if (argument == "--") {
            ++next;
            break;
        }
        const std::size_t equals = argument.find('=');
        // Without '=' the position is npos and the name is the whole argument. "--device=sim"
        // gives the name "--device".
        const std::string_view name = argument.substr(0, equals);
        const auto option =
            std::find_if(kGlobalOptions.begin(), kGlobalOptions.end(), [&](const auto& o) {
                return name == o.name || (!o.shortName.empty() && name == o.shortName);
            });
        // Only --device takes a value, so "--json=1" is refused as unknown instead of being read
        // as "--json".
        if (option == kGlobalOptions.end() ||
            (equals != std::string_view::npos && option->action != GlobalAction::Device)) {
            return UsageError("unknown option '" + std::string(argument) + "'");
        }
        // Help and version return at once, so whatever follows them is not looked at.
        switch (option->action) {
            case GlobalAction::Help:
                return PrintOut(Usage()) ? kExitOk : kExitFailure;
            case GlobalAction::Version:
                return PrintOut(std::string(kToolName) + " " TESSARIN_VERSION "\n") ? kExitOk
                                                                                    : kExitFailure;
            case GlobalAction::Device:
                if (const int code =
                        TakeDevice(arguments, next,
                                   equals == std::string_view::npos ? std::string_view()
                                                                    : argument.substr(equals + 1),
                                   equals != std::string_view::npos, options);
                    code != kExitOk) {
                    return code;
                }
                break;
            case GlobalAction::Json:
                options.json = true;
                break;
        }
    }
    // No command is not an error: the usage is printed and the status is success. The check also
    // makes arguments[next] valid below.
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
