/*
 * Implements the restore command as a chain of steps that ends at the first failure and returns
 * its exit code. The file is loaded into the model before the keyboard is opened, so a refused
 * file never reaches the device. The download then sends the model, and only after it succeeds is
 * the working profile saved.
 */
#include <mutex>

#include "cli/command.h"
#include "cli/console.h"
#include "cli/device_texts.h"
#include "cli/keyboard_link.h"
#include "cli/keyboard_verify.h"
#include "cli/profile_download.h"
#include "common/text.h"
#include "model/profile/profile_file.h"

namespace tessarin::cli {
namespace {

int RunRestore(const CommandInvocation& invocation) {
    if (const int code = LoadModelFromProfileFile(invocation.arguments[0]); code != kExitOk) {
        PrintError(Utf8FromUtf16(Text(kTextRestoreRefused)));
        return code;
    }
    // Declared at function level so that it lives through both the download and the optional
    // verification.
    KeyboardLink link;
    if (const int code = link.Open(invocation.options); code != kExitOk) {
        return code;
    }
    if (const int code = DownloadModel(true); code != kExitOk) {
        return code;
    }
    // Only what the keyboard holds now goes to the working profile, so a refused restore
    // leaves it as it was.
    {
        // The inner block releases the model lock before VerifyKeyboard runs; the lock covers only
        // the save.
        std::lock_guard lock(ModelLock());
        SaveWorkingProfile(false);
    }
    // With --verify the comparison's result becomes the exit status.
    return invocation.options.verify ? VerifyKeyboard(invocation.arguments[0], true) : kExitOk;
}

}  // namespace

// A const object at namespace scope is local to its source file by default; extern lets other
// files refer to it.
extern const Command kRestoreCommand = {
    .name = "restore",
    .argumentNames = "FILE",
    .options = "--verify",
    .summary = "Write a profile file into the keyboard, all profiles.",
    .description =
        "Checks and reads the profile file FILE, then writes it into the keyboard as the\n"
        "desktop program's restore does: the macro area, then the key tables of profiles\n"
        "1, 2 and 3. Once the keyboard has taken it, the working profile file of the\n"
        "desktop program is updated from FILE when it exists. A file that fails the check\n"
        "or cannot be read is refused and nothing is sent to the keyboard. Macros too\n"
        "large for the keyboard's memory are refused too; macros that fit only without\n"
        "their names are written without them (a message says so). With --verify the\n"
        "keyboard is then read back and compared with FILE as 'tessarinctl verify' does.\n\n"
        "Exit status: 0 success; 1 FILE is not a valid profile file, no keyboard, the\n"
        "keyboard did not answer or refused, the macros do not fit (the reason on\n"
        "standard error), or with --verify the keyboard differs from FILE; 2 a wrong\n"
        "argument, or FILE is missing or cannot be opened.\n",
    .run = RunRestore,
};

}  // namespace tessarin::cli
