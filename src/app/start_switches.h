#pragma once

#include <span>
#include <string_view>
#include <vector>

namespace tessarin {

// The switches of the command line: "/Kill" and "/Start", in any letter case; every other
// argument is ignored.
struct StartSwitches {
    bool kill = false;
    bool start = false;
};

StartSwitches ReadStartSwitches(std::span<const std::string_view> arguments);

// The switches the command line knows, as written: "/Kill", "/Start".
std::vector<std::string_view> StartSwitchNames();

}  // namespace tessarin
