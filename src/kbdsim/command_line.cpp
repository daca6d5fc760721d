/*
 * Turns the program's arguments into a CommandLine, whose mode tells the caller which of its parts
 * to read. The first argument picks ParseServe, ParseCtl, the help or an error. Both parsers start
 * from default values and walk the rest with an OptionReader, whose index also moves past a value
 * given as a separate argument. The first bad argument ends the parse with a fresh Invalid result,
 * so nothing set before it reaches the caller.
 */
#include "kbdsim/command_line.h"

#include <charconv>
#include <optional>

#include "kbdsim/control_command.h"
#include "kbdsim/uhid_layouts.h"
#include "pellix/sim/sim_socket_path.h"

namespace tessarin::kbdsim {
namespace {

// Ten seconds. The message for --latency-us spells this number out and must change with it.
constexpr std::uint32_t kMaxLatencyMicroseconds = 10000000;

// Accepts decimal, or hexadecimal after 0x: "0x10" gives 16, while "010" is decimal and gives 10.
// A bare "0x" is too short for the prefix test and fails as decimal text.
std::optional<std::uint32_t> ParseUnsigned(std::string_view text, std::uint32_t max) {
    int base = 10;
    if (text.size() > 2 && (text.substr(0, 2) == "0x" || text.substr(0, 2) == "0X")) {
        text.remove_prefix(2);
        base = 16;
    }
    std::uint32_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // The end must be reached, or "12ab" would pass as 12. Overflow shows up as an error from
    // from_chars, and signs and blanks are refused as well.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value > max) {
        return std::nullopt;
    }
    return value;
}

// Decimal codes 1 to 255, comma-separated, at most 32; "" offers none.
std::optional<std::vector<std::uint8_t>> ParseModes(std::string_view text) {
    std::vector<std::uint8_t> modes;
    while (!text.empty()) {
        std::size_t comma = text.find(',');
        std::string_view item = text.substr(0, comma);
        std::uint32_t code = 0;
        auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), code);
        // The size test comes before the push, so a list that is already full refuses one more
        // code. An empty item, as in "1,,2", is refused too.
        if (item.empty() || error != std::errc() || end != item.data() + item.size() || code == 0 ||
            code > 255 || modes.size() == kModeSlotCount) {
            return std::nullopt;
        }
        modes.push_back(static_cast<std::uint8_t>(code));
        if (comma == std::string_view::npos) {
            break;
        }
        text.remove_prefix(comma + 1);
        // Without this a trailing comma, as in "1,2,", would end the loop and be accepted.
        if (text.empty()) {
            return std::nullopt;
        }
    }
    return modes;
}

// The mode is not set here because a new CommandLine starts as Invalid.
CommandLine Invalid(std::string error) {
    CommandLine line;
    line.error = std::move(error);
    return line;
}

// Takes the value of an option given as "--name value" or "--name=value".
struct OptionReader {
    std::span<const std::string_view> arguments;
    std::size_t index = 0;

    // True means that the option was recognised, not that it has a value: as the last argument,
    // "--socket" gives true with no value, so the caller can report what is needed. "--socket="
    // gives an empty value instead.
    bool Matches(std::string_view name, std::optional<std::string_view>& value) {
        std::string_view argument = arguments[index];
        if (argument == name) {
            if (index + 1 >= arguments.size()) {
                value = std::nullopt;
                return true;
            }
            // Moves the shared index onto the value, so the caller's loop steps past both
            // arguments.
            value = arguments[++index];
            return true;
        }
        // Requiring '=' right after the name keeps "--statement=x" from matching "--state".
        if (argument.size() > name.size() && argument.starts_with(name) &&
            argument[name.size()] == '=') {
            value = argument.substr(name.size() + 1);
            return true;
        }
        return false;
    }
};

// When an option with a value is repeated, the last one wins. The flags --unplugged and --uhid are
// compared whole, so "--uhid=1" is an unknown option.
CommandLine ParseServe(std::span<const std::string_view> arguments) {
    CommandLine line;
    line.mode = ProgramMode::Serve;
    ServeArguments& serve = line.serve;
    serve.server.socketPath = simwire::DefaultSocketPath();
    OptionReader reader{arguments};
    for (; reader.index < arguments.size(); ++reader.index) {
        std::string_view argument = arguments[reader.index];
        std::optional<std::string_view> value;
        if (argument == "--unplugged") {
            serve.unplugged = true;
        } else if (argument == "--uhid") {
            serve.uhid = true;
        } else if (reader.Matches("--uhid-path", value)) {
            if (!value || value->empty()) {
                return Invalid("--uhid-path needs a path");
            }
            serve.uhidPath = std::string(*value);
        } else if (reader.Matches("--layout", value)) {
            if (!value || FindUhidLayout(*value) == nullptr) {
                return Invalid("--layout needs one of: " + UhidLayoutNames());
            }
            serve.layout = std::string(*value);
        } else if (reader.Matches("--socket", value)) {
            if (!value || value->empty()) {
                return Invalid("--socket needs a path");
            }
            serve.server.socketPath = std::string(*value);
        } else if (reader.Matches("--state", value)) {
            if (!value || value->empty()) {
                return Invalid("--state needs a file");
            }
            serve.server.statePath = std::filesystem::path(*value);
        } else if (reader.Matches("--firmware", value)) {
            std::optional<std::uint32_t> firmware;
            if (value) {
                // The limit of 0xFFFF makes the later cast to 16 bits lossless.
                firmware = ParseUnsigned(*value, 0xFFFF);
            }
            if (!firmware) {
                return Invalid("--firmware needs a version from 0x0000 to 0xFFFF");
            }
            serve.hardware.firmware = static_cast<std::uint16_t>(*firmware);
        } else if (reader.Matches("--macro-units", value)) {
            std::optional<std::uint32_t> units;
            if (value) {
                units = ParseUnsigned(*value, kMaxMacroUnits);
            }
            // ParseUnsigned checks only the upper limit, so zero has to be refused here.
            if (!units || *units == 0) {
                return Invalid("--macro-units needs a number from 1 to 255");
            }
            serve.hardware.macroUnits = static_cast<int>(*units);
        } else if (reader.Matches("--modes", value)) {
            std::optional<std::vector<std::uint8_t>> modes;
            if (value) {
                // An empty value is valid and gives an empty list, unlike a missing one, which is
                // an error.
                modes = ParseModes(*value);
            }
            if (!modes) {
                return Invalid("--modes needs up to 32 comma-separated codes from 1 to 255");
            }
            serve.hardware.modes = std::move(*modes);
        } else if (reader.Matches("--latency-us", value)) {
            std::optional<std::uint32_t> latency;
            if (value) {
                latency = ParseUnsigned(*value, kMaxLatencyMicroseconds);
            }
            if (!latency) {
                return Invalid("--latency-us needs a number from 0 to 10000000");
            }
            serve.server.latency = std::chrono::microseconds(*latency);
        } else {
            return Invalid("unknown option for serve: " + std::string(argument));
        }
    }
    // Checked after the loop, so --uhid may also come after the options that depend on it.
    if (!serve.uhid && (serve.uhidPath != "/dev/uhid" || !serve.layout.empty())) {
        return Invalid("--uhid-path and --layout go with --uhid");
    }
    return line;
}

CommandLine ParseCtl(std::span<const std::string_view> arguments) {
    CommandLine line;
    line.mode = ProgramMode::Ctl;
    line.ctl.socketPath = simwire::DefaultSocketPath();
    OptionReader reader{arguments};
    for (; reader.index < arguments.size(); ++reader.index) {
        std::optional<std::string_view> value;
        // The socket option counts only before the first command word; later arguments belong to
        // the command. The emptiness test must come first, since Matches may move the index.
        if (line.ctl.command.empty() && reader.Matches("--socket", value)) {
            if (!value || value->empty()) {
                return Invalid("--socket needs a path");
            }
            line.ctl.socketPath = std::string(*value);
            continue;
        }
        if (!line.ctl.command.empty()) {
            line.ctl.command += ' ';
        }
        line.ctl.command += arguments[reader.index];
    }
    // The command is parsed only to refuse a bad one early; the joined text is what the caller
    // gets. With no words at all, the error is "no command given".
    ParsedControl parsed = ParseControlCommand(line.ctl.command);
    if (!parsed.command) {
        return Invalid(parsed.error);
    }
    return line;
}

}  // namespace

CommandLine ParseCommandLine(std::span<const std::string_view> arguments) {
    if (arguments.empty()) {
        return Invalid("no command given");
    }
    std::string_view command = arguments.front();
    if (command == "serve") {
        return ParseServe(arguments.subspan(1));
    }
    if (command == "ctl") {
        return ParseCtl(arguments.subspan(1));
    }
    if (command == "--help" || command == "-h" || command == "help") {
        CommandLine line;
        line.mode = ProgramMode::Help;
        return line;
    }
    return Invalid("unknown command: " + std::string(command));
}

// The command list comes from the phrase table through ControlCommandSummary, so a new phrase
// appears by itself. The options are written out by hand and must be kept in step with ParseServe
// and ParseCtl.
std::string UsageText() {
    return "usage: tessarin-kbdsim serve [--socket PATH] [--state FILE] [--firmware 0xNNNN]\n"
           "                             [--macro-units N] [--modes LIST] [--latency-us N]\n"
           "                             [--unplugged] [--uhid [--uhid-path PATH]\n"
           "                             [--layout NAME]]\n"
           "       tessarin-kbdsim ctl [--socket PATH] COMMAND\n"
           "layouts: " +
           UhidLayoutNames() +
           "\n"
           "commands:\n" +
           ControlCommandSummary();
}

}  // namespace tessarin::kbdsim
