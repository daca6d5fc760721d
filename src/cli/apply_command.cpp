/*
 * Defines the apply command: it loads the file into the model, opens the keyboard, downloads the
 * model and compares the two on request. The first step that does not give kExitOk ends the run
 * with its code. Because loading comes first, a file that cannot be loaded never leads to a write.
 */
#include "cli/command.h"
#include "cli/keyboard_link.h"
#include "cli/keyboard_verify.h"
#include "cli/profile_download.h"

namespace tessarin::cli {
namespace {

int RunApply(const CommandInvocation& invocation) {
    // The argument is there: FILE has no brackets in argumentNames, so it is required and checked
    // before run is called.
    if (const int code = LoadModelFromProfileFile(invocation.arguments[0]); code != kExitOk) {
        return code;
    }
    // Lives until the function returns, so the link covers the download and the comparison.
    KeyboardLink link;
    if (const int code = link.Open(invocation.options); code != kExitOk) {
        return code;
    }
    if (const int code = DownloadModel(false); code != kExitOk) {
        return code;
    }
    return invocation.options.verify ? VerifyKeyboard(invocation.arguments[0], false) : kExitOk;
}

}  // namespace

// A const at namespace scope has internal linkage by default; extern makes it visible to the
// command table.
extern const Command kApplyCommand = {
    .name = "apply",
    .argumentNames = "FILE",
    .options = "--verify",
    .summary = "Write a profile file's active profile into the keyboard.",
    .description =
        "Checks and reads the profile file FILE, then writes into the keyboard what the\n"
        "desktop program's Apply writes: the whole macro area, and the key table of the\n"
        "keyboard's active profile taken from the same profile of FILE. The other two\n"
        "profiles of the keyboard are left as they are. A file that fails the check or\n"
        "cannot be read is refused and nothing is sent to the keyboard; so are macros too\n"
        "large for the keyboard's memory. With --verify the keyboard is then read back\n"
        "and its active profile and macros compared with FILE as 'tessarinctl verify'\n"
        "does.\n\n"
        "Exit status: 0 success; 1 FILE is not a valid profile file, no keyboard, the\n"
        "keyboard did not answer or refused, the macros do not fit (the reason on\n"
        "standard error), or with --verify the keyboard differs from FILE; 2 a wrong\n"
        "argument, or FILE is missing or cannot be opened.\n",
    .run = RunApply,
};

}  // namespace tessarin::cli
