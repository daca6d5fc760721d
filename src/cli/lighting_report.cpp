/*
 * Renders a LightingMirror either as text in the current language or as one JSON object. Both
 * forms read the same values, count the profile from 1 and leave out zero codes among the offered
 * modes. Mode names come from ModeName in both: where it finds none, the text shows the bare code
 * and the JSON holds null. The JSON keys stay the same in every language, but the mode names in it
 * follow the current one.
 */
#include "cli/lighting_report.h"

#include <optional>

#include "cli/device_texts.h"
#include "cli/json_writer.h"
#include "common/text.h"
#include "presentation/language/language.h"

namespace tessarin::cli {
namespace {

// The lookup marks a code without a name by the text "#Error". Turning that into an empty optional
// keeps the marker out of the output and lets each caller choose its own fallback.
std::optional<std::u16string> ModeName(int code) {
    std::u16string name = GetModeText(std::to_string(code), GetLanguageIndex());
    if (name == u"#Error") {
        return std::nullopt;
    }
    return name;
}

// The number comes first and stays even when a name follows, so a mode without a name can still be
// told from the others.
std::u16string CodeAndName(int code) {
    std::u16string text = Utf16FromUtf8(std::to_string(code));
    if (const std::optional<std::u16string> name = ModeName(code)) {
        text += u" " + *name;
    }
    return text;
}

// A label of the lighting panel and its value.
std::string Labelled(std::string_view labelKey, long long value) {
    return Utf8FromUtf16(GetLightText(labelKey, GetLanguageIndex())) + ": " +
           std::to_string(value) + "\n";
}

// Writes exactly one value in either case, so it can follow a Key call without leaving the key
// bare.
void NameOrNull(JsonWriter& json, int code) {
    if (const std::optional<std::u16string> name = ModeName(code)) {
        json.String(*name);
    } else {
        json.Null();
    }
}

}  // namespace

std::string LightingText(const LightingMirror& mirror) {
    const LightingValues& v = mirror.values;
    // The mirror counts profiles from 0, so its profile 0 is shown as 1.
    std::string text =
        Utf8FromUtf16(FormatWithNumber(Text(kTextLightProfile), mirror.profile + 1)) + "\n";
    text += Utf8FromUtf16(FormatWithText(Text(kTextLightMode), CodeAndName(v.mode))) + "\n";
    text += Labelled("Light", v.brightness);
    text += Labelled("Speed", v.speed);
    text += Labelled("FX", v.direction);
    text += Utf8FromUtf16(FormatWithNumber(Text(kTextLightPattern), v.pattern)) + "\n";
    // Shown as a number like its neighbours: 1 means the media keys are disabled.
    text += Labelled("Media", v.mediaKeysDisabled ? 1 : 0);
    text += Labelled("Usb", v.reportRate);
    text += Labelled("Tool", v.brush);
    text += Utf8FromUtf16(Text(kTextStatusModes)) + "\n";
    for (const std::uint8_t code : mirror.offeredModes) {
        // A zero is not listed as a mode; {3, 0, 7} gives lines for 3 and 7.
        if (code != 0) {
            text += "  " + Utf8FromUtf16(CodeAndName(code)) + "\n";
        }
    }
    return text;
}

std::string LightingJson(const LightingMirror& mirror) {
    const LightingValues& v = mirror.values;
    JsonWriter json;
    json.BeginObject();
    json.Key("profile");
    json.Unsigned(static_cast<std::uint64_t>(mirror.profile + 1));
    json.Key("mode");
    json.Unsigned(v.mode);
    json.Key("mode_name");
    NameOrNull(json, v.mode);
    json.Key("brightness");
    json.Unsigned(v.brightness);
    json.Key("speed");
    json.Unsigned(v.speed);
    json.Key("direction");
    json.Unsigned(v.direction);
    json.Key("pattern");
    json.Unsigned(v.pattern);
    json.Key("media_keys_disabled");
    json.Bool(v.mediaKeysDisabled);
    json.Key("report_rate");
    json.Unsigned(v.reportRate);
    json.Key("brush");
    json.Unsigned(v.brush);
    json.Key("offered_modes");
    // The array is written even when no code is left to list, so scripts find the key with an
    // empty array.
    json.BeginArray();
    for (const std::uint8_t code : mirror.offeredModes) {
        if (code != 0) {
            json.BeginObject(true);
            json.Key("code");
            json.Unsigned(code);
            json.Key("name");
            NameOrNull(json, code);
            json.EndObject();
        }
    }
    json.EndArray();
    json.EndObject();
    return json.Finish();
}

}  // namespace tessarin::cli
