#include "app/instance_handover.h"

#include <filesystem>
#include <system_error>

#include "device/events/message_codes.h"

namespace tessarin {

std::string OwnExecutableFileName() {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string("tessarin") : executable.filename().string();
}

bool AskRunningInstanceToExit(const std::string& executableName) {
    const pid_t pid = FindRunningInstance(executableName);
    if (pid == 0) {
        return false;
    }
    SignalInstance(pid, {kMessageExitRequest, kCodeKill});
    return true;
}

std::unique_ptr<InstanceLock> TakeInstanceOrShowRunning(const std::string& executableName) {
    auto lock = std::make_unique<InstanceLock>(kInstanceLockName);
    if (lock->state() != InstanceLock::State::AlreadyHeld) {
        return lock;
    }
    // The match may be this very process, when the holder runs under another name: then
    // nothing is signalled and this start still ends.
    const pid_t pid = FindRunningInstance(executableName);
    if (pid == 0) {
        return lock;
    }
    SignalInstance(pid, {kMessageShowOrCheck, kCodeOpen});
    return nullptr;
}

}  // namespace tessarin
