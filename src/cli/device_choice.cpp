/*
 * Compares in exact letter case and refuses "sim:" with no path after it.
 */
#include "cli/device_choice.h"

namespace tessarin::cli {

bool IsDeviceChoice(std::string_view value) {
    constexpr std::string_view kSimPrefix = "sim:";
    return value == "hidraw" || value == "sim" ||
           (value.starts_with(kSimPrefix) && value.size() > kSimPrefix.size());
}

}  // namespace tessarin::cli
