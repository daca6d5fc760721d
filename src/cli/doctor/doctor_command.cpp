/*
 * Runs the checks on the real system, adds the one about following the program in front, and
 * prints the list as text or JSON. The exit status is taken from the same list through BlocksUse,
 * as are the closing line of the text and the "ok" field of the JSON, so the three agree.
 */
#include "cli/command.h"
#include "cli/console.h"
#include "cli/doctor/doctor_checks.h"
#include "cli/doctor/doctor_report.h"
#include "cli/doctor/following_check.h"

namespace tessarin::cli {
namespace {

int RunDoctor(const CommandInvocation& invocation) {
    std::vector<DoctorCheck> checks = RunDoctorChecks(SystemDoctorEnvironment());
    // Added here because it needs the session variables, which DoctorEnvironment does not hold. It
    // must come before the formatting to appear in the report; being Ok or Warning, it cannot
    // change the exit status.
    checks.push_back(FollowingCheck(CurrentSessionVariables()));
    const std::string out = invocation.options.json ? DoctorJson(checks) : DoctorText(checks);
    // A report that could not be printed is a failure even when no check found a problem.
    if (!PrintOut(out)) {
        return kExitFailure;
    }
    return BlocksUse(checks) ? kExitFailure : kExitOk;
}

}  // namespace

// A const object at namespace scope has internal linkage by default; extern lets other source
// files refer to it.
extern const Command kDoctorCommand = {
    .name = "doctor",
    .argumentNames = "",
    .options = "--json",
    .summary = "Check what a real keyboard needs on this machine.",
    .description =
        "Checks, one line each with ok, warning, problem or skipped, and for a warning or\n"
        "a problem what to do about it:\n"
        "  keyboards   hidraw nodes of a keyboard 0C45:7650\n"
        "  access      read and write access to each node\n"
        "  udev-rule   a udev rule that gives the user at the seat access (uaccess)\n"
        "  seat        a local active session on a seat, where uaccess applies\n"
        "  library     the device library libpellix.so found and loadable\n"
        "  tray        a system tray (StatusNotifierWatcher) on the session bus\n"
        "  instance    whether the desktop program tessarin is running\n"
        "  following   whether this session tells which program is in front, so that\n"
        "              the keyboard's profile can follow it (see 'tessarinctl rules')\n\n"
        "With --json it prints one JSON object for scripts:\n"
        "  ok      true when nothing keeps the keyboard from being used\n"
        "  checks  list of {\"name\", \"status\", \"text\", \"fix\"}; fix is null when there\n"
        "          is nothing to do\n\n"
        "Exit status: 0 nothing keeps the keyboard from being used (warnings may remain);\n"
        "1 at least one problem; 2 a wrong argument.\n",
    .run = RunDoctor,
};

}  // namespace tessarin::cli
