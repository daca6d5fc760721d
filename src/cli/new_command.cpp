/*
 * Implements the "new" command: has a default profile image written to FILE and, if that fails,
 * picks the message that fits.
 */
#include <filesystem>

#include "cli/command.h"
#include "cli/console.h"
#include "model/profile/profile_file.h"

namespace tessarin::cli {
namespace {

int RunNew(const CommandInvocation& invocation) {
    // Read without a test, so the caller must have made sure that FILE was given.
    const std::string& file = invocation.arguments[0];
    if (NewProfileImage(file, 0, ImageDestination::File)) {
        return kExitOk;
    }
    const std::filesystem::path parent = std::filesystem::path(file).parent_path();
    std::error_code error;
    // A bare file name has an empty parent path and means the current folder, so it gets the
    // general message. The error_code overload keeps the test from throwing.
    if (!parent.empty() && !std::filesystem::is_directory(parent, error)) {
        PrintError(file + ": cannot write the file: its folder does not exist");
    } else {
        PrintError(file + ": cannot write the file");
    }
    return kExitFailure;
}

}  // namespace

// A const at namespace scope is private to its source file unless declared extern.
extern const Command kNewCommand = {
    .name = "new",
    .argumentNames = "FILE",
    .options = "",
    .summary = "Write a default profile file.",
    .description =
        "Writes FILE as a profile file with the default configuration: every key\n"
        "keeps its default function in all three profiles, and there are no macros.\n"
        "An existing FILE is replaced.\n",
    .run = RunNew,
};

}  // namespace tessarin::cli
