/*
 * Prints what a profile file holds by loading it into the program's shared model and turning that
 * into text. The argument is checked first; then freeing, loading and listing run under the
 * model's lock, and the text is printed once the lock is released.
 */
#include <mutex>

#include "cli/command.h"
#include "cli/console.h"
#include "cli/profile_argument.h"
#include "cli/profile_listing.h"
#include "common/text.h"
#include "model/profile/profile_file.h"

namespace tessarin::cli {
namespace {

int RunShow(const CommandInvocation& invocation) {
    // Index 0 exists because FILE is a required argument name, which CheckArgumentCount enforces
    // before this runs.
    const std::string& file = invocation.arguments[0];
    if (const int code = CheckProfileArgument(file); code != kExitOk) {
        return code;
    }
    std::u16string listing;
    {
        // Held from emptying the model to the finished listing, so no other holder of the lock can
        // change the model in between. The listing is declared outside the block to outlive it.
        std::lock_guard lock(ModelLock());
        FreeModel();
        if (!LoadProfileFile(file)) {
            PrintError(file +
                       ": cannot read the file: it is shorter than its header says, or "
                       "its strings are damaged");
            return kExitFailure;
        }
        listing = ProfileListing(Model());
    }
    return PrintOut(Utf8FromUtf16(listing)) ? kExitOk : kExitFailure;
}

}  // namespace

extern const Command kShowCommand = {
    .name = "show",
    .argumentNames = "FILE",
    .options = "",
    .summary = "Print the changed keys and the macros of a profile file.",
    .description =
        "Checks and reads FILE, then prints, in the current language:\n"
        "- for each of the profiles 1 to 3, every key whose assignment is not the default\n"
        "  function, and what it does;\n"
        "- every macro: its id, name, loop count, repeat mode and actions (key, press or\n"
        "  release, delay).\n",
    .run = RunShow,
};

}  // namespace tessarin::cli
