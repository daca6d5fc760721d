#pragma once

#include <memory>
#include <string>

#include "platform/instance/single_instance.h"

namespace tessarin {

// The single-instance lock's name.
inline constexpr char kInstanceLockName[] = "QR72T40B_Vorlo";

// The running executable's file name, as the instance search compares it.
std::string OwnExecutableFileName();

// "/Kill": the exit request to the first running instance of this executable. False when no
// process of that name is found, so the start goes on.
bool AskRunningInstanceToExit(const std::string& executableName);

// Takes the single-instance lock. Null when another instance holds it and was found: it has
// been handed the show request and this start ends.
std::unique_ptr<InstanceLock> TakeInstanceOrShowRunning(const std::string& executableName);

}  // namespace tessarin
