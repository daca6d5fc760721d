/*
 * Opens a link to the keyboard, gathers its status into a KeyboardSummary and prints that as text
 * or JSON. Nothing is printed on standard output unless the link opened, and the wording of both
 * forms is left to StatusText and StatusJson.
 */
#include "cli/command.h"
#include "cli/console.h"
#include "cli/keyboard_link.h"
#include "cli/status_report.h"
#include "device/transport/request_layer.h"

namespace tessarin::cli {
namespace {

int RunStatus(const CommandInvocation& invocation) {
    KeyboardLink link;
    // Has to succeed before the summary is built, since link.status() is read from it. Its exit
    // code is passed on unchanged.
    if (const int code = link.Open(invocation.options); code != kExitOk) {
        return code;
    }
    const KeyboardSummary summary{.keyboards = GetDeviceCount(), .status = link.status()};
    // The --json flag may stand before or after the command name; TakeArguments has put both into
    // the same options.
    const std::string out = invocation.options.json ? StatusJson(summary) : StatusText(summary);
    return PrintOut(out) ? kExitOk : kExitFailure;
}

}  // namespace

// An empty argumentNames makes CheckArgumentCount refuse any operand, so RunStatus does not look
// at the arguments.
extern const Command kStatusCommand = {
    .name = "status",
    .argumentNames = "",
    .options = "--json",
    .summary = "Show the keyboard's status and lighting modes.",
    .description =
        "Reads the keyboard's status and prints, in the current language: the number of\n"
        "keyboards found, the firmware version, the active profile (1 to 3), the size of\n"
        "the macro memory in bytes and the lighting modes the keyboard offers, each with\n"
        "its code and name.\n\n"
        "With --json it prints one JSON object for scripts, with these fields:\n"
        "  keyboards               number of keyboards found\n"
        "  firmware_version        \"0xNNNN\" (four hexadecimal digits)\n"
        "  firmware_update_needed  true for the firmware version that needs an update\n"
        "  active_profile          1 to 3, or null when the keyboard names none\n"
        "  macro_capacity_bytes    size of the macro memory\n"
        "  lighting_modes          list of {\"code\": number, \"name\": text or null}; names\n"
        "                          are in the current language\n\n"
        "Exit status: 0 success; 1 no keyboard, or the keyboard did not answer or\n"
        "refused (the reason on standard error); 2 a wrong argument.\n",
    .run = RunStatus,
};

}  // namespace tessarin::cli
