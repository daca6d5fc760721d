#pragma once

#include <string_view>

namespace tessarin::cli {

// The environment variable the device library reads at its start to choose its backend.
inline constexpr char kDeviceVariable[] = "TESSARIN_DEVICE";

// True for the values --device takes: "hidraw" (the keyboards on the USB bus), "sim" (the
// virtual keyboard at its default socket) and "sim:PATH" (the virtual keyboard at PATH).
bool IsDeviceChoice(std::string_view value);

}  // namespace tessarin::cli
