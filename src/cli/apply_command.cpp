#include "cli/command.h"
#include "cli/keyboard_link.h"
#include "cli/profile_download.h"

namespace tessarin::cli {
namespace {

int RunApply(const CommandInvocation& invocation) {
    if (const int code = LoadModelFromProfileFile(invocation.arguments[0]); code != kExitOk) {
        return code;
    }
    KeyboardLink link;
    if (const int code = link.Open(invocation.options); code != kExitOk) {
        return code;
    }
    return DownloadModel(false);
}

}  // namespace

extern const Command kApplyCommand = {
    .name = "apply",
    .argumentNames = "FILE",
    .options = "",
    .summary = "Write a profile file's active profile into the keyboard.",
    .description =
        "Checks and reads the profile file FILE, then writes into the keyboard what the\n"
        "desktop program's Apply writes: the whole macro area, and the key table of the\n"
        "keyboard's active profile taken from the same profile of FILE. The other two\n"
        "profiles of the keyboard are left as they are. A file that fails the check or\n"
        "cannot be read is refused and nothing is sent to the keyboard; so are macros too\n"
        "large for the keyboard's memory.\n\n"
        "Exit status: 0 success; 1 FILE is not a valid profile file, no keyboard, the\n"
        "keyboard did not answer or refused, or the macros do not fit (the reason on\n"
        "standard error); 2 a wrong argument, or FILE is missing or cannot be opened.\n",
    .run = RunApply,
};

}  // namespace tessarin::cli
