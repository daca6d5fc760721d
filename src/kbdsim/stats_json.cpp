/*
 * Builds the statistics text by appending to one string that begins as an opening brace. The
 * helpers tell from its length whether a comma is due, and the command counts are built as a
 * nested object that goes in as a ready value.
 */
#include "kbdsim/stats_json.h"

namespace tessarin::kbdsim {
namespace {

// The value goes in as it stands, so it must already be valid JSON; nothing is quoted or escaped
// here. A length of 1 means that just the opening brace is there, so the first field gets no
// comma.
void AddField(std::string& json, const char* name, const std::string& value) {
    json += json.size() > 1 ? ",\"" : "\"";
    json += name;
    json += "\":";
    json += value;
}

void AddField(std::string& json, const char* name, std::uint64_t value) {
    AddField(json, name, std::to_string(value));
}

// The index into the counters is the command number. A lone count of 5 at index 2 gives {"2":5},
// and no counts at all give {}.
std::string CommandCounts(const ProtocolCounters& counters) {
    std::string json = "{";
    for (std::size_t command = 0; command < counters.commands.size(); ++command) {
        if (counters.commands[command] == 0) {
            continue;
        }
        json += json.size() > 1 ? ",\"" : "\"";
        json += std::to_string(command) + "\":" + std::to_string(counters.commands[command]);
    }
    return json + "}";
}

}  // namespace

std::string FormatStatsJson(const SimulatorState& state) {
    const ProtocolCounters& counters = state.protocol.counters;
    std::string json = "{";
    AddField(json, "reports", counters.reports);
    AddField(json, "commands", CommandCounts(counters));
    AddField(json, "checksum_errors", counters.checksumErrors);
    AddField(json, "malformed_reports", counters.malformedReports);
    AddField(json, "session_violations", counters.sessionViolations);
    AddField(json, "range_errors", counters.rangeErrors);
    AddField(json, "unknown_commands", counters.unknownCommands);
    AddField(json, "answers_dropped", state.answersDropped);
    AddField(json, "dropped_while_unplugged", state.droppedWhileUnplugged);
    AddField(json, "bad_messages", state.badMessages);
    AddField(json, "bank", state.bank ? std::to_string(*state.bank) : std::string("null"));
    AddField(json, "plugged", std::string(state.plugged ? "true" : "false"));
    AddField(json, "in_session", std::string(state.protocol.inSession ? "true" : "false"));
    return json + "}";
}

}  // namespace tessarin::kbdsim
