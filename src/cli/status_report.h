#pragma once

#include <string>

#include "device/commands/device_status.h"

namespace tessarin::cli {

// What `tessarinctl status` tells of the keyboard.
struct KeyboardSummary {
    int keyboards = 0;
    DeviceStatus status{};
};

// Lines in the current language: keyboards, firmware version, active profile 1 to 3, macro
// memory in bytes and the offered lighting modes, one "CODE NAME" line each.
std::string StatusText(const KeyboardSummary& summary);

// The same for scripts, one JSON object whose field names stay as they are:
//   keyboards               number of keyboards found
//   firmware_version        "0xNNNN", four hexadecimal digits in upper case
//   firmware_update_needed  true for the one firmware version that needs an update (0x0106)
//   active_profile          1 to 3; null when the status names no profile
//   macro_capacity_bytes    the size of the keyboard's macro memory
//   lighting_modes          [{"code": decimal mode code, "name": its name in the current
//                           language, null when the language file has none}], in the order
//                           the keyboard offers them, empty slots left out
std::string StatusJson(const KeyboardSummary& summary);

}  // namespace tessarin::cli
