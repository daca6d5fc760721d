/*
 * Prints a profile file as JSON in three steps: check the argument, read the whole file, convert
 * the bytes. The text is complete before any of it is printed, so a faulty file yields an error
 * message and no partial document.
 */
#include <string>

#include "cli/command.h"
#include "cli/console.h"
#include "cli/input_file.h"
#include "cli/profile_argument.h"
#include "cli/profile_json.h"
#include "cli/slot_name.h"

namespace tessarin::cli {
namespace {

// The largest 32-bit value. A file above it is refused by ReadInput with "larger than 4095 MiB",
// as the limit is rounded down to whole MiB.
constexpr std::size_t kMaxProfileFile = 0xFFFFFFFF;

int RunExport(const CommandInvocation& invocation) {
    const std::string& file = invocation.arguments[0];
    // Passes on the exit code the check chose, before the file is read.
    if (const int code = CheckProfileArgument(file); code != kExitOk) {
        return code;
    }
    std::string bytes;
    std::string reason;
    if (ReadInput(file, kMaxProfileFile, bytes, reason) != InputStatus::Ok) {
        PrintError(file + ": " + reason);
        return kExitFailure;
    }
    std::string json;
    // The converter gets a view of `bytes`, not a copy, so the string must stay unchanged until
    // the call returns.
    if (!ProfileJsonFromFileBytes(
            {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, SlotDisplayName,
            json, reason)) {
        PrintError(file + ": " + reason);
        return kExitFailure;
    }
    return PrintOut(json) ? kExitOk : kExitFailure;
}

}  // namespace

extern const Command kExportCommand = {
    .name = "export",
    .argumentNames = "FILE",
    .options = "",
    .summary = "Print a profile file as one JSON document.",
    .description =
        "Checks FILE and prints all of it as one JSON document on standard output: the\n"
        "header, the settings block, every key entry that is not all zero (with its string\n"
        "for program launches and texts) and every macro with all its fields. 'tessarinctl\n"
        "import' turns the document back into the same file. \"key_name\" is in the current\n"
        "language and is there for reading only.\n",
    .run = RunExport,
};

}  // namespace tessarin::cli
