/*
 * Defines the check command, which returns the code of CheckProfileArgument and adds a line on
 * standard output for a valid file.
 */
#include "cli/command.h"
#include "cli/console.h"
#include "cli/profile_argument.h"

namespace tessarin::cli {
namespace {

int RunCheck(const CommandInvocation& invocation) {
    const std::string& file = invocation.arguments[0];
    const int code = CheckProfileArgument(file);
    // When that line cannot be written, a valid file gives failure as well, so a script does not
    // take lost output for success.
    if (code == kExitOk && !PrintOut(file + ": valid profile file\n")) {
        return kExitFailure;
    }
    return code;
}

}  // namespace

extern const Command kCheckCommand = {
    .name = "check",
    .argumentNames = "FILE",
    .options = "",
    .summary = "Check the header of a profile file.",
    .description =
        "Checks FILE as the system does before it restores a profile file: its\n"
        "length and every field of its header.\n\n"
        "Exit status: 0 valid; 1 not a valid profile file, or out of memory (the\n"
        "reason on standard error); 2 FILE is missing or cannot be opened.\n",
    .run = RunCheck,
};

}  // namespace tessarin::cli
