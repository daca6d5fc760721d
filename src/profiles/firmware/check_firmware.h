#pragma once

#include <cstdint>
#include <functional>

namespace tessarin {

// The firmware check message's handler: reads the keyboard's status and, for the firmware
// that needs the update, asks VERSION_TEXT (caption VERSION_UPDATE) with OK and Cancel. OK
// starts the updater "tamrin" of the program folder with "In the upgrade". On either answer
// `endRun` ends the program's run. No keyboard or an unreadable status: nothing. Answers 0.
std::intptr_t CheckFirmware(const std::function<void()>& endRun);

// The updater's file name in the program folder and its parameter.
inline constexpr char kUpdaterFileName[] = "tamrin";
inline constexpr char kUpdaterArgument[] = "In the upgrade";

}  // namespace tessarin
