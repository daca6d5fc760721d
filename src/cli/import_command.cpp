/*
 * Turns a JSON document into a profile file. The document is read whole, then parsed into a model
 * in memory, and the output is written only after both have succeeded. That order is what leaves
 * an existing output file alone when the document has a fault.
 */
#include <memory>
#include <string>

#include "cli/command.h"
#include "cli/console.h"
#include "cli/input_file.h"
#include "cli/profile_import_save.h"
#include "cli/profile_json.h"

namespace tessarin::cli {
namespace {

// The largest document a full profile file gives is well below this.
constexpr std::size_t kMaxDocument = std::size_t{256} << 20;

int RunImport(const CommandInvocation& invocation) {
    const std::string& source = invocation.arguments[0];
    const std::string& out = invocation.arguments[1];
    const std::string shownSource = source == "-" ? "standard input" : source;
    std::string text;
    std::string reason;
    // An input that is missing or cannot be read counts as a wrong argument and gives kExitUsage;
    // one that was read but is too large gives kExitFailure.
    switch (ReadInput(source, kMaxDocument, text, reason)) {
        case InputStatus::Ok:
            break;
        // Uses the plain name because standard input is not opened by name and so cannot be
        // Missing.
        case InputStatus::Missing:
            PrintError(source + ": no such file");
            return kExitUsage;
        case InputStatus::Unreadable:
            PrintError(shownSource + ": " + reason);
            return kExitUsage;
        case InputStatus::TooLarge:
            PrintError(shownSource + ": " + reason);
            return kExitFailure;
    }
    // Held on the heap to keep the model off the stack.
    auto model = std::make_unique<ModelState>();
    if (!ProfileModelFromJson(text, *model, reason)) {
        PrintError(reason);
        return kExitFailure;
    }
    // Must stay after the parse: a model from a failed parse may be filled in part.
    if (!SaveModelAsProfileFile(*model, out)) {
        PrintError(out + ": cannot write the file");
        return kExitFailure;
    }
    return kExitOk;
}

}  // namespace

extern const Command kImportCommand = {
    .name = "import",
    .argumentNames = "JSON OUT",
    .options = "",
    .summary = "Write the profile file a JSON document describes.",
    .description =
        "Reads the JSON document in the file JSON ('-' for standard input), in the form\n"
        "'tessarinctl export' prints, checks all of it, and writes the profile file OUT. A\n"
        "document with any fault is refused with one line naming the faulty value, and\n"
        "nothing is written: an existing OUT stays as it was.\n",
    .run = RunImport,
};

}  // namespace tessarin::cli
