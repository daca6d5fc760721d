#pragma once

#include <span>
#include <string_view>

namespace tessarin {

// The switches of the command line: "/Kill" and "/Start", in any letter case; every other
// argument is ignored.
struct StartSwitches {
    bool kill = false;
    bool start = false;
};

StartSwitches ReadStartSwitches(std::span<const std::string_view> arguments);

}  // namespace tessarin
