/*
 * Turns a KeyboardSummary into lines for people or one JSON object for scripts. Both forms take
 * the firmware text, the profile number, the macro memory size and the mode names from the same
 * helpers, so their values agree. They differ in what is absent: the text uses a sentence or
 * leaves the part out, while the JSON keeps the field and writes null.
 */
#include "cli/status_report.h"

#include <cstdio>
#include <optional>

#include "cli/device_texts.h"
#include "cli/json_writer.h"
#include "common/text.h"
#include "presentation/language/language.h"

namespace tessarin::cli {
namespace {

constexpr std::uint8_t kKeyboardProfiles = 3;

std::string FirmwareText(std::uint16_t version) {
    // "0x", four digits and the closing zero take 7 bytes. A 16-bit version has at most four
    // hexadecimal digits, so 8 are enough.
    char text[8];
    std::snprintf(text, sizeof text, "0x%04X", static_cast<unsigned>(version));
    return text;
}

// The status counts from 0: 0 to 2 become 1 to 3, and from 3 upwards there is no profile to name.
std::optional<int> ActiveProfileNumber(const DeviceStatus& status) {
    if (status.activeProfile >= kKeyboardProfiles) {
        return std::nullopt;
    }
    return status.activeProfile + 1;
}

int MacroCapacityBytes(const DeviceStatus& status) {
    return status.macroUnits * kMacroUnitBytes;
}

// Looks the name up by the decimal code as key, in the current language. The "#Error" result is
// turned into nullopt here, so that it never reaches the output as if it were a name.
std::optional<std::u16string> ModeName(std::uint8_t code) {
    std::u16string name = GetModeText(std::to_string(code), GetLanguageIndex());
    if (name == u"#Error") {
        return std::nullopt;
    }
    return name;
}

std::string Line(const ToolText& text, long long number) {
    return Utf8FromUtf16(FormatWithNumber(Text(text), number)) + "\n";
}

}  // namespace

std::string StatusText(const KeyboardSummary& summary) {
    const DeviceStatus& status = summary.status;
    std::string text = Line(kTextStatusKeyboards, summary.keyboards);
    text += Utf8FromUtf16(FormatWithText(Text(kTextStatusFirmware),
                                         Utf16FromUtf8(FirmwareText(status.firmwareVersion)))) +
            "\n";
    // Compares for equality, so the notice appears for that one version and not for lower ones.
    if (status.firmwareVersion == kFirmwareNeedingUpdate) {
        text += Utf8FromUtf16(Text(kTextStatusFirmwareOld)) + "\n";
    }
    const std::optional<int> profile = ActiveProfileNumber(status);
    text += profile ? Line(kTextStatusProfile, *profile)
                    : Utf8FromUtf16(Text(kTextStatusProfileUnknown)) + "\n";
    text += Line(kTextStatusMacroCapacity, MacroCapacityBytes(status));
    text += Utf8FromUtf16(Text(kTextStatusModes)) + "\n";
    for (const std::uint8_t code : status.offeredModes) {
        if (code == 0) {
            continue;
        }
        const std::optional<std::u16string> name = ModeName(code);
        // std::to_string gives the code's digits; adding the 8-bit value itself would append a
        // single character. Without a name the line ends after the code.
        text += "  " + std::to_string(code) + (name ? " " + Utf8FromUtf16(*name) : "") + "\n";
    }
    return text;
}

std::string StatusJson(const KeyboardSummary& summary) {
    const DeviceStatus& status = summary.status;
    JsonWriter json;
    json.BeginObject();
    json.Key("keyboards");
    json.Unsigned(static_cast<std::uint64_t>(summary.keyboards));
    json.Key("firmware_version");
    json.AsciiString(FirmwareText(status.firmwareVersion));
    json.Key("firmware_update_needed");
    json.Bool(status.firmwareVersion == kFirmwareNeedingUpdate);
    json.Key("active_profile");
    // The key is written before the choice, so the field is there in both cases.
    if (const std::optional<int> profile = ActiveProfileNumber(status)) {
        json.Unsigned(static_cast<std::uint64_t>(*profile));
    } else {
        json.Null();
    }
    json.Key("macro_capacity_bytes");
    json.Unsigned(static_cast<std::uint64_t>(MacroCapacityBytes(status)));
    json.Key("lighting_modes");
    json.BeginArray();
    for (const std::uint8_t code : status.offeredModes) {
        if (code == 0) {
            continue;
        }
        json.BeginObject(true);
        json.Key("code");
        json.Unsigned(code);
        json.Key("name");
        if (const std::optional<std::u16string> name = ModeName(code)) {
            json.String(*name);
        } else {
            json.Null();
        }
        json.EndObject();
    }
    json.EndArray();
    json.EndObject();
    return json.Finish();
}

}  // namespace tessarin::cli
