/*
 * Turns the lighting command's arguments into a LightingRequest, stopping at the first one that is
 * wrong. ParseLightingRequest splits an argument into name and value, TakesValue decides whether
 * the name is known, and TakeValue checks the value and stores it. The options that are plain
 * number ranges come from one table that both helpers search; --profile, --direction and
 * --media-keys have branches of their own. An option that was not given leaves its optional empty,
 * and ChangesSomething relies on that.
 */
#include "cli/lighting_options.h"

#include <array>
#include <charconv>
#include <string_view>

namespace tessarin::cli {
namespace {

// A decimal number from `first` to `last`, nothing else.
std::optional<int> Number(std::string_view text, int first, int last) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, failure] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character that does not belong to the number, so "3x" yields 3
    // and is refused because stop is not the end. A number too large for int comes back as a
    // failure, and "-1" parses but falls to the range test.
    if (text.empty() || failure != std::errc() || stop != end || value < first || value > last) {
        return std::nullopt;
    }
    return value;
}

struct RangeOption {
    std::string_view name;
    int first;
    int last;
    std::string_view allowed;  // how the error names the allowed values
    // A pointer to member, so that one loop can store into whichever field the row names.
    std::optional<std::uint8_t> LightingRequest::*field;
};

// The bounds must stay within 0 to 255, because TakeValue narrows the checked number to a byte.
// For --mode the row tests no more than 1 to 255, not whether the keyboard offers the code.
constexpr std::array<RangeOption, 5> kRangeOptions = {{
    {"--mode", 1, 255, "a mode code the keyboard offers", &LightingRequest::mode},
    {"--brightness", 0, 5, "0 to 5", &LightingRequest::brightness},
    {"--speed", 0, 5, "0 to 5", &LightingRequest::speed},
    {"--pattern", 0, 9, "0 to 9", &LightingRequest::pattern},
    {"--report-rate", 0, 3, "0 to 3", &LightingRequest::reportRate},
}};

std::string Quoted(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted.append(1, '\'').append(text).append(1, '\'');
    return quoted;
}

// Expects a name that TakesValue accepted: whatever matches no earlier branch is treated as
// --media-keys. A new option therefore needs its branch here as well as its name there.
bool TakeValue(LightingRequest& request, std::string_view name, std::string_view value,
               std::string& error) {
    for (const RangeOption& option : kRangeOptions) {
        if (option.name == name) {
            const std::optional<int> number = Number(value, option.first, option.last);
            if (!number) {
                error = std::string(name) + " must be " + std::string(option.allowed) + ", not " +
                        Quoted(value);
                return false;
            }
            request.*(option.field) = static_cast<std::uint8_t>(*number);
            return true;
        }
    }
    if (name == "--profile") {
        const std::optional<int> number = Number(value, 1, 3);
        if (!number) {
            error = "--profile must be 1, 2 or 3, not " + Quoted(value);
            return false;
        }
        // Users count profiles from 1, the request from 0: "--profile 3" stores 2.
        request.profile = *number - 1;
        return true;
    }
    if (name == "--direction") {
        if (value != "0" && value != "255") {
            error = "--direction must be 0 or 255, not " + Quoted(value);
            return false;
        }
        request.direction = static_cast<std::uint8_t>(value == "255" ? 255 : 0);
        return true;
    }
    if (value != "on" && value != "off") {
        error = "--media-keys must be on or off, not " + Quoted(value);
        return false;
    }
    // The field says disabled, so the sense turns round: "off" stores true and "on" stores false.
    request.mediaKeysDisabled = value == "off";
    return true;
}

bool TakesValue(std::string_view name) {
    for (const RangeOption& option : kRangeOptions) {
        if (option.name == name) {
            return true;
        }
    }
    return name == "--profile" || name == "--direction" || name == "--media-keys";
}

}  // namespace

bool LightingRequest::ChangesSomething() const {
    // The optionals are tested for presence, not value, so "--brightness 0" and "--media-keys on"
    // count as changes. The profile and --json select what is shown and how, and do not count.
    return reset || mode || brightness || speed || direction || pattern || mediaKeysDisabled ||
           reportRate;
}

std::optional<LightingRequest> ParseLightingRequest(const std::vector<std::string>& arguments,
                                                    std::string& error) {
    LightingRequest request;
    for (std::size_t next = 0; next < arguments.size(); ++next) {
        const std::string_view argument = arguments[next];
        const std::size_t equals = argument.find('=');
        // Without an equals sign the position is npos and substr returns the whole argument.
        // "--speed=3" gives the name "--speed" and, further down, the value "3".
        const std::string_view name = argument.substr(0, equals);
        // The whole argument is compared, not the name, so "--json=1" does not match here and ends
        // as an unknown option.
        if (argument == "--json" || argument == "--reset") {
            (argument == "--json" ? request.json : request.reset) = true;
            continue;
        }
        if (!TakesValue(name)) {
            error = "unknown option or argument " + Quoted(argument);
            return std::nullopt;
        }
        std::string_view value;
        if (equals != std::string_view::npos) {
            value = argument.substr(equals + 1);
        } else if (next + 1 < arguments.size()) {
            // Advancing the index keeps the loop from reading the value as an option. The next
            // argument is taken whatever it looks like: "--speed --json" fails with "--json" as a
            // bad speed.
            value = arguments[++next];
        } else {
            error = std::string(name) + " needs a value";
            return std::nullopt;
        }
        // A repeated option overwrites the earlier value, so the last one counts.
        if (!TakeValue(request, name, value, error)) {
            return std::nullopt;
        }
    }
    return request;
}

}  // namespace tessarin::cli
