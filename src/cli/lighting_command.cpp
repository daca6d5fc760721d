/*
 * Runs the lighting command: parse the arguments, open the keyboard, read the profile's lighting,
 * write the requested changes and print the result. One mirror carries the profile, its values and
 * the offered modes through these steps. The first read must come before the writes, because the
 * mode is checked against the offered modes and each setter is compared with the current value.
 * After a change the lighting is read again, so the output shows what the keyboard reports and not
 * what was requested.
 */
#include <optional>
#include <string>

#include "cli/command.h"
#include "cli/console.h"
#include "cli/device_failure_text.h"
#include "cli/device_texts.h"
#include "cli/keyboard_link.h"
#include "cli/lighting_options.h"
#include "cli/lighting_report.h"
#include "common/text.h"
#include "device/lighting/lighting_device.h"
#include "device/transport/transfer_result.h"

namespace tessarin::cli {
namespace {

// For wrong requests, with the usage exit code; device failures go through FailWith and its
// failure code instead.
int Refuse(const std::string& reason) {
    PrintError("lighting: " + reason + " (see 'tessarinctl lighting --help')");
    return kExitUsage;
}

int FailWith(int result) {
    PrintError(Utf8FromUtf16(DeviceResultText(result)));
    return kExitFailure;
}

// Writes the byte when the request changes it; the first failure stays in `result`.
void Change(LightingMirror& mirror, LightingByte byte, std::optional<std::uint8_t> wanted,
            std::uint8_t current, int& result) {
    // An absent setter and one equal to the current value both cost no write: with brightness at
    // 3, a request for 3 does nothing and a request for 5 writes once.
    if (!wanted || *wanted == current) {
        return;
    }
    const int written = SetLightingByte(mirror, byte, *wanted);
    // The write above happens even when an earlier one failed, so one failing byte does not stop
    // the rest. Only the first failure code is kept, because it is the one reported.
    if (result == kResultSuccess) {
        result = written;
    }
}

int ApplyRequest(LightingMirror& mirror, const LightingRequest& request) {
    int result = kResultSuccess;
    if (request.reset) {
        // Unlike the setters, the reset writes the mode without comparing it with the current one.
        result = SetLightingByte(mirror, LightingByte::Mode, kDefaultLightingMode);
        const int records = ResetLightingRecords(mirror);
        // The records are reset even if the mode write failed, and the earlier failure takes
        // precedence over theirs.
        if (result == kResultSuccess) {
            result = records;
        }
    }
    // Copied after the reset, so that the setters are compared with what the mirror holds by then.
    // As a copy, it does not move while the writes below use the mirror.
    const LightingValues now = mirror.values;
    Change(mirror, LightingByte::Mode, request.mode, now.mode, result);
    Change(mirror, LightingByte::Brightness, request.brightness, now.brightness, result);
    Change(mirror, LightingByte::Speed, request.speed, now.speed, result);
    Change(mirror, LightingByte::Direction, request.direction, now.direction, result);
    Change(mirror, LightingByte::Pattern, request.pattern, now.pattern, result);
    // Stays empty when the option was not given, so that Change skips it. Otherwise true becomes 1
    // and false 0, matching the form in which the current flag is passed.
    std::optional<std::uint8_t> media;
    if (request.mediaKeysDisabled) {
        media = *request.mediaKeysDisabled ? 1 : 0;
    }
    Change(mirror, LightingByte::MediaKeysDisabled, media, now.mediaKeysDisabled ? 1 : 0, result);
    Change(mirror, LightingByte::ReportRate, request.reportRate, now.reportRate, result);
    return result;
}

int RunLighting(const CommandInvocation& invocation) {
    std::string error;
    // Parsed before the link is opened, so a wrong argument is refused without waiting for a
    // keyboard.
    std::optional<LightingRequest> request = ParseLightingRequest(invocation.arguments, error);
    if (!request) {
        return Refuse(error);
    }
    // The link lives until this function returns, on every path, so the library stays bound for
    // all reads and writes below.
    KeyboardLink link;
    // Open has already printed the reason, so only its code is passed on.
    if (const int code = link.Open(invocation.options); code != kExitOk) {
        return code;
    }
    LightingMirror mirror;
    // An explicit profile wins over the active one from the status. Profiles are indexes below
    // kLightingProfiles; with an active profile outside that range and none given, the command
    // stops before it reads or writes any lighting.
    if (request->profile) {
        mirror.profile = *request->profile;
    } else if (link.status().activeProfile < kLightingProfiles) {
        mirror.profile = link.status().activeProfile;
    } else {
        PrintError(Utf8FromUtf16(Text(kTextProfileUnknown)));
        return kExitFailure;
    }
    if (ReadLighting(mirror) != 0) {
        return FailWith(kResultNoAnswer);
    }
    // This check needs the keyboard's own list, so it cannot be part of parsing. It stands before
    // the writes, so a refused mode leaves the lighting untouched, the other setters included. The
    // mode must be both offered and known to the tool.
    if (request->mode &&
        (!Offers(mirror.offeredModes, *request->mode) || !IsKnownLightingMode(*request->mode))) {
        return Refuse("mode " + std::to_string(*request->mode) +
                      " is not a lighting mode this keyboard offers");
    }
    // Without a setter or reset, the values from the first read are printed and nothing is
    // written.
    if (request->ChangesSomething()) {
        if (const int result = ApplyRequest(mirror, *request); result != kResultSuccess) {
            return FailWith(result);
        }
        if (ReadLighting(mirror) != 0) {
            return FailWith(kResultNoAnswer);
        }
    }
    // JSON output can be asked for among the command's own arguments or among the global options;
    // either is enough.
    const bool json = request->json || invocation.options.json;
    // Output that cannot be printed makes the command fail, even when the lighting was changed.
    return PrintOut(json ? LightingJson(mirror) : LightingText(mirror)) ? kExitOk : kExitFailure;
}

}  // namespace

// A const object at namespace scope is private to its source file by default; extern gives it
// external linkage, so that other code can refer to it.
extern const Command kLightingCommand = {
    .name = "lighting",
    .argumentNames = "[OPTIONS]",
    .options = "",
    .summary = "Show or change a profile's lighting.",
    .description =
        "Prints the lighting of a profile as the keyboard holds it: mode code and name,\n"
        "brightness, speed, direction, pattern index, whether the multimedia keys are\n"
        "disabled, report-rate index, selection brush and the modes the keyboard offers.\n"
        "Any setters are written first, each changed byte in its own session, and the\n"
        "lighting is printed as read back afterwards.\n\n"
        "Options:\n"
        "  --profile 1|2|3       the profile (default: the keyboard's active profile)\n"
        "  --json                one JSON object for scripts (see below)\n"
        "  --mode CODE           a lighting mode the keyboard offers (1 to 28 or 254),\n"
        "                        in decimal\n"
        "  --brightness 0-5      brightness\n"
        "  --speed 0-5           speed\n"
        "  --direction 0|255     direction\n"
        "  --pattern 0-9         key selection pattern shown in the per-key mode\n"
        "  --media-keys on|off   off disables the keyboard's multimedia keys\n"
        "  --report-rate 0-3     report-rate index\n"
        "  --reset               the lighting defaults of the profile (mode 1, brightness 5,\n"
        "                        speed 3, the rest 0, and the default key patterns when the\n"
        "                        keyboard offers the per-key mode); other setters given\n"
        "                        with it are written after it\n\n"
        "JSON fields: profile (1 to 3), mode, mode_name (text or null), brightness,\n"
        "speed, direction, pattern, media_keys_disabled (true or false), report_rate,\n"
        "brush, offered_modes (list of {\"code\": number, \"name\": text or null}).\n\n"
        "Exit status: 0 success; 1 no keyboard, or the keyboard did not answer or\n"
        "refused (the reason on standard error); 2 a wrong argument, a value out of range\n"
        "or a mode the keyboard does not offer (nothing is written then).\n",
    .run = RunLighting,
    .ownOptions = true,
};

}  // namespace tessarin::cli
