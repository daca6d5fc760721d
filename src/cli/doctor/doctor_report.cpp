/*
 * Formats a finished list of checks for people or for scripts. Both forms keep the order of the
 * list and ask BlocksUse for the overall verdict.
 */
#include "cli/doctor/doctor_report.h"

#include "cli/json_writer.h"
#include "common/text.h"

namespace tessarin::cli {

std::string DoctorText(const std::vector<DoctorCheck>& checks) {
    std::string text;
    for (const DoctorCheck& check : checks) {
        std::string status(CheckStatusName(check.status));
        // Pads to nine columns so that the names line up: "warning" has seven letters and gets two
        // spaces, "ok" gets seven. The fix line is indented by the same nine, so change both
        // together.
        status.resize(9, ' ');
        text += status + check.name + ": " + check.text + "\n";
        if (!check.fix.empty()) {
            text += "         fix: " + check.fix + "\n";
        }
    }
    text += BlocksUse(checks) ? "A problem above keeps the keyboard from being used.\n"
                              : "Nothing keeps the keyboard from being used.\n";
    return text;
}

std::string DoctorJson(const std::vector<DoctorCheck>& checks) {
    JsonWriter json;
    json.BeginObject();
    json.Key("ok");
    json.Bool(!BlocksUse(checks));
    json.Key("checks");
    json.BeginArray();
    for (const DoctorCheck& check : checks) {
        json.BeginObject(true);
        json.Key("name");
        json.AsciiString(check.name);
        json.Key("status");
        json.AsciiString(CheckStatusName(check.status));
        json.Key("text");
        // Text and fix can contain paths and system messages outside ASCII, unlike the fixed names
        // and status words above.
        json.String(Utf16FromUtf8(check.text));
        json.Key("fix");
        if (check.fix.empty()) {
            json.Null();
        } else {
            json.String(Utf16FromUtf8(check.fix));
        }
        json.EndObject();
    }
    json.EndArray();
    json.EndObject();
    return json.Finish();
}

}  // namespace tessarin::cli
