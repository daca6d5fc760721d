/*
 * Runs the `verify` command: loads the profile file, opens the keyboard and leaves the comparison
 * to VerifyKeyboard, whose result becomes the exit code.
 */
#include "cli/command.h"
#include "cli/keyboard_link.h"
#include "cli/keyboard_verify.h"
#include "cli/profile_download.h"

namespace tessarin::cli {
namespace {

int RunVerify(const CommandInvocation& invocation) {
    // There is no check of the count here, so the caller must supply at least one argument.
    const std::string& file = invocation.arguments[0];
    // 1 is kept for a keyboard that differs: a file that cannot be used is a usage error.
    if (LoadModelFromProfileFile(file) != kExitOk) {
        return kExitUsage;
    }
    // Opened only after the file has loaded, so a bad file is reported even with no keyboard
    // attached. The link is a local that lives until VerifyKeyboard has returned.
    KeyboardLink link;
    if (const int code = link.Open(invocation.options); code != kExitOk) {
        return code;
    }
    return VerifyKeyboard(file, true);
}

}  // namespace

// A const object at namespace scope is local to its file by default; extern lets other files refer
// to it.
extern const Command kVerifyCommand = {
    .name = "verify",
    .argumentNames = "FILE",
    .options = "",
    .summary = "Compare the keyboard with what restoring a profile file writes.",
    .description =
        "Checks and reads the profile file FILE, reads back the key tables of the\n"
        "keyboard's three profiles and its macro area, and compares them with what\n"
        "'tessarinctl restore FILE' writes there. Each difference is printed on its own\n"
        "line (the profile and key with what the file says and what the keyboard holds,\n"
        "each with its key-table record bytes in brackets; macros by the file's names),\n"
        "then one summary line. Nothing is written to the keyboard.\n"
        "'restore --verify' and 'apply --verify' do the same right after writing; after\n"
        "an apply only the active profile's key table and the macros are compared.\n\n"
        "Exit status: 0 the keyboard holds what FILE writes; 1 it differs, or no keyboard,\n"
        "or the keyboard did not answer (the reason on standard error); 2 a wrong\n"
        "argument, or FILE is missing, cannot be opened or is not a valid profile file.\n",
    .run = RunVerify,
};

}  // namespace tessarin::cli
