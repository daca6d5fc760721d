#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace tessarin::cli {

// ok: fine. warning: something to know that does not stop the keyboard from being used.
// problem: the keyboard cannot be used until it is fixed. skipped: nothing to check.
enum class CheckStatus { Ok, Warning, Problem, Skipped };

struct DoctorCheck {
    std::string name;  // stable, for scripts: "keyboards", "access", "udev-rule", ...
    CheckStatus status = CheckStatus::Ok;
    std::string text;  // what was found
    std::string fix;   // what to do about a warning or problem; empty otherwise
};

// Everything the checks look at, so that tests can hand in their own trees and bus.
struct DoctorEnvironment {
    std::filesystem::path sysRoot;  // /sys
    std::filesystem::path devRoot;  // /dev
    std::filesystem::path root;     // / (the udev rule folders below it)
    std::filesystem::path runRoot;  // /run (logind's records)
    uid_t uid = 0;
    std::filesystem::path libraryFolder;  // where the programs load libpellix.so from
    std::string sessionBusAddress;        // empty: no session bus
    std::string display;                  // $DISPLAY: an X11 tray is looked for there
    std::filesystem::path xauthority;     // the X server's cookies
    // 0 when the node opens for reading and writing, else the errno.
    std::function<int(const std::filesystem::path&)> openForReadWrite;
    // The running desktop program's process id, 0 when none.
    std::function<pid_t()> runningInstance;
};

// The running system's: /sys, /dev, /, /run, this user, the tool's library folder, the
// session bus of the environment.
DoctorEnvironment SystemDoctorEnvironment();

// Every check in order, one entry each (one per keyboard node for the access check).
std::vector<DoctorCheck> RunDoctorChecks(const DoctorEnvironment& environment);

// True when a check found a problem.
bool BlocksUse(const std::vector<DoctorCheck>& checks);

std::string_view CheckStatusName(CheckStatus status);

}  // namespace tessarin::cli
