/*
 * Compares each argument with one table of names and flags. StartSwitchNames reads the same table,
 * so a new row serves both functions.
 */
#include "app/start_switches.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace tessarin {
namespace {

struct Switch {
    std::string_view name;
    // A pointer to member lets a row say which flag it sets.
    bool StartSwitches::*flag;
};

constexpr std::array<Switch, 2> kSwitches = {{
    {"/Kill", &StartSwitches::kill},
    {"/Start", &StartSwitches::start},
}};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    // Ranges of different length are not equal, so "/Kills" does not match "/Kill".
    return std::ranges::equal(a, b, [](char x, char y) {
        // std::tolower is defined for unsigned char values and EOF only, so a negative char must
        // be converted first.
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

}  // namespace

StartSwitches ReadStartSwitches(std::span<const std::string_view> arguments) {
    StartSwitches switches;
    for (const std::string_view argument : arguments) {
        for (const Switch& candidate : kSwitches) {
            if (SameIgnoringCase(argument, candidate.name)) {
                switches.*candidate.flag = true;
            }
        }
    }
    return switches;
}

std::vector<std::string_view> StartSwitchNames() {
    std::vector<std::string_view> names;
    for (const Switch& candidate : kSwitches) {
        names.push_back(candidate.name);
    }
    return names;
}

}  // namespace tessarin
