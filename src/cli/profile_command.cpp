/*
 * Implements the "profile" command, which shows the active profile and first switches it when the
 * argument names another. The argument is checked before the link is opened, so a wrong one is
 * refused without touching the keyboard. Users see profiles 1 to 3 while the device calls use 0 to
 * 2; ProfileIndex and PrintActiveProfile convert between them.
 */
#include <array>
#include <optional>

#include "cli/command.h"
#include "cli/console.h"
#include "cli/device_failure_text.h"
#include "cli/device_texts.h"
#include "cli/json_writer.h"
#include "cli/keyboard_link.h"
#include "common/text.h"
#include "device/commands/active_profile.h"
#include "device/transport/transfer_result.h"

namespace tessarin::cli {
namespace {

constexpr std::array<std::string_view, 3> kProfileNumbers = {"1", "2", "3"};

// The keyboard's profile index 0 to 2 of "1", "2" or "3".
std::optional<int> ProfileIndex(std::string_view argument) {
    // Compares the exact text, so "01" and "1 " are refused. "3" matches the last element and
    // gives index 2.
    for (std::size_t index = 0; index < kProfileNumbers.size(); ++index) {
        if (argument == kProfileNumbers[index]) {
            return static_cast<int>(index);
        }
    }
    return std::nullopt;
}

// Returns whether the output could be written; RunProfile turns false into a failing exit status.
bool PrintActiveProfile(int index, bool json) {
    if (json) {
        JsonWriter writer;
        writer.BeginObject();
        writer.Key("active_profile");
        writer.Unsigned(static_cast<std::uint64_t>(index + 1));
        writer.EndObject();
        return PrintOut(writer.Finish());
    }
    return PrintOut(Utf8FromUtf16(FormatWithNumber(Text(kTextStatusProfile), index + 1)) + "\n");
}

int RunProfile(const CommandInvocation& invocation) {
    std::optional<int> wanted;
    if (!invocation.arguments.empty()) {
        wanted = ProfileIndex(invocation.arguments[0]);
        if (!wanted) {
            PrintError("profile: PROFILE must be 1, 2 or 3, not '" + invocation.arguments[0] +
                       "' (see 'tessarinctl profile --help')");
            return kExitUsage;
        }
    }
    // Declared at function level so that the link lasts through the device calls that follow.
    KeyboardLink link;
    if (const int code = link.Open(invocation.options); code != kExitOk) {
        return code;
    }
    // A profile that is active already is not written again.
    if (wanted && *wanted != GetActiveProfile()) {
        if (const int result = SetActiveProfile(*wanted); result != kResultSuccess) {
            PrintError(Utf8FromUtf16(DeviceResultText(result)));
            return kExitFailure;
        }
    }
    // Asked again after a switch, so the number printed is what the keyboard reports and not
    // merely what was requested.
    const int active = GetActiveProfile();
    if (active < 0) {
        PrintError(Utf8FromUtf16(Text(kTextProfileUnknown)));
        return kExitFailure;
    }
    return PrintActiveProfile(active, invocation.options.json) ? kExitOk : kExitFailure;
}

}  // namespace

extern const Command kProfileCommand = {
    .name = "profile",
    .argumentNames = "[PROFILE]",
    .options = "--json",
    .summary = "Show or switch the keyboard's active profile.",
    .description =
        "Without PROFILE, prints the keyboard's active profile (1 to 3). With PROFILE\n"
        "(1, 2 or 3), makes it the keyboard's active profile (nothing is written when it\n"
        "is active already), then prints it.\n\n"
        "With --json it prints {\"active_profile\": N} instead.\n\n"
        "Exit status: 0 success; 1 no keyboard, or the keyboard did not answer or\n"
        "refused (the reason on standard error); 2 a wrong argument.\n",
    .run = RunProfile,
};

}  // namespace tessarin::cli
