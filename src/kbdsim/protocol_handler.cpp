/*
 * Handles one request report against the keyboard memory and always produces a sealed answer.
 * Checks run in a fixed order: frame, checksum, forced status, known command, session, length and
 * address range. The first that fails decides the status and leaves memory and session untouched.
 * Commands are looked up in a rule table that gives the kind of access, the area and whether a
 * session must be open. The session flag and the counters live in the protocol state and carry
 * over from one report to the next.
 */
#include "kbdsim/protocol_handler.h"

#include <algorithm>
#include <optional>

#include "common/byte_order.h"

namespace tessarin::kbdsim {
namespace {

enum class Access {
    BeginSession,
    EndSession,
    Read,             // `length` bytes
    ReadFullPayload,  // 56 bytes whatever the length
    Write,
    WriteStatus,
};

// One row ties a command number to what it does. Session commands name an area only to fill the
// field; it is not used for them.
struct CommandRule {
    std::uint8_t command;
    Access access;
    MemoryArea area;
    bool needsSession;
};

constexpr std::array<CommandRule, 13> kCommandRules{{
    {1, Access::BeginSession, MemoryArea::Status, false},
    {2, Access::EndSession, MemoryArea::Status, false},
    {3, Access::Read, MemoryArea::Status, false},
    {4, Access::WriteStatus, MemoryArea::Status, false},
    {5, Access::ReadFullPayload, MemoryArea::Settings, false},
    {6, Access::Write, MemoryArea::Settings, true},
    {7, Access::Read, MemoryArea::KeyTables, false},
    {8, Access::Write, MemoryArea::KeyTables, true},
    {9, Access::Read, MemoryArea::MacroArea, false},
    {10, Access::Write, MemoryArea::MacroArea, true},
    {15, Access::Read, MemoryArea::DefaultKeyTable, false},
    {16, Access::ReadFullPayload, MemoryArea::Colours, false},
    {17, Access::Write, MemoryArea::Colours, true},
}};

// Status bytes a write may change: the uninterpreted bytes and the active profile. Firmware
// version, macro capacity and offered modes belong to the hardware and keep their values.
constexpr std::array<bool, kStatusSize> kStatusWritable = [] {
    // Bytes 8, 9, 11 and those from 16 on stay false.
    std::array<bool, kStatusSize> writable{};
    for (std::size_t i = 0; i < 8; ++i) {
        writable[i] = true;
    }
    writable[kStatusActiveProfile] = true;
    for (std::size_t i = 12; i < 16; ++i) {
        writable[i] = true;
    }
    return writable;
}();

std::optional<CommandRule> FindRule(std::uint8_t command) {
    auto found = std::ranges::find(kCommandRules, command, &CommandRule::command);
    if (found == kCommandRules.end()) {
        return std::nullopt;
    }
    return *found;
}

// Answer with the request's command, length and address echoed and the status set.
ReportBytes AnswerFrame(std::span<const std::uint8_t> request, std::uint8_t status) {
    ReportBytes answer{};
    answer[0] = kReportNumber;
    // The size bound matters for malformed requests, which are answered too: one of 5 bytes has
    // bytes 3 and 4 echoed and the rest left zero.
    for (std::size_t i = 3; i < 7 && i < request.size(); ++i) {
        answer[i] = request[i];
    }
    answer[7] = status;
    return answer;
}

// Sealing comes last because the checksum covers the status and payload bytes.
HandledReport Finish(ReportBytes answer, bool changed = false) {
    SealReport(answer);
    return {answer, changed};
}

// Bytes that belong to the hardware are skipped without an error, so a client can write back a
// whole record it has read. A refused write changes nothing.
bool WriteStatus(KeyboardMemory& memory, std::size_t address, std::span<const std::uint8_t> data,
                 bool& changed) {
    std::optional<std::span<std::uint8_t>> target =
        ResolveBytes(memory, MemoryArea::Status, address, data.size());
    if (!target) {
        return false;
    }
    // Checked before the loop so that no byte is written ahead of a refusal. With address 8 and 4
    // bytes, data[2] is the profile, and a 3 there refuses the whole write.
    if (address <= kStatusActiveProfile && kStatusActiveProfile < address + data.size() &&
        data[kStatusActiveProfile - address] >= kProfileCount) {
        return false;
    }
    for (std::size_t i = 0; i < data.size(); ++i) {
        // ResolveBytes has already shown that address + i lies inside the record, so the table can
        // be indexed directly.
        if (kStatusWritable[address + i] && (*target)[i] != data[i]) {
            (*target)[i] = data[i];
            changed = true;
        }
    }
    return true;
}

}  // namespace

// Bytes 1 and 2 hold the sum itself and byte 0 the report number, so adding starts at byte 3.
std::uint16_t ReportChecksum(std::span<const std::uint8_t, kReportSize> report) {
    unsigned sum = 0;
    for (std::size_t i = 3; i < kReportSize; ++i) {
        sum += report[i];
    }
    return static_cast<std::uint16_t>(sum);
}

void SealReport(ReportBytes& report) {
    WriteU16(&report[1], ReportChecksum(report));
}

HandledReport HandleReport(KeyboardMemory& memory, ProtocolState& state,
                           std::span<const std::uint8_t> request, std::uint8_t forcedStatus) {
    ProtocolCounters& counters = state.counters;
    ++counters.reports;
    // A forced status stands for whatever the answer would have said.
    const std::uint8_t refusal = forcedStatus != 0 ? forcedStatus : kStatusRefused;
    // The size is tested first, so an empty request is never indexed.
    if (request.size() != kReportSize || request[0] != kReportNumber) {
        ++counters.malformedReports;
        return Finish(AnswerFrame(request, refusal));
    }
    std::span<const std::uint8_t, kReportSize> report = request.first<kReportSize>();
    if (ReadU16(&report[1]) != ReportChecksum(report)) {
        ++counters.checksumErrors;
        return Finish(AnswerFrame(request, refusal));
    }

    const std::uint8_t command = report[kCommandOffset];
    const std::size_t length = report[4];
    const std::size_t address = ReadU16(&report[5]);
    // Counts each well-formed report, including those refused below and those with an unknown
    // command.
    ++counters.commands[command];
    // Comes before any effect, so a forced refusal of command 1 opens no session and one of a
    // write stores nothing.
    if (forcedStatus != 0) {
        return Finish(AnswerFrame(request, forcedStatus));
    }

    std::optional<CommandRule> rule = FindRule(command);
    if (!rule) {
        ++counters.unknownCommands;
        return Finish(AnswerFrame(request, kStatusRefused));
    }
    // Settings, key tables, macros and colours are written only between commands 1 and 2. Status
    // writes and all reads need no session.
    if (rule->needsSession && !state.inSession) {
        ++counters.sessionViolations;
        return Finish(AnswerFrame(request, kStatusNoSession));
    }
    // Must come before the subspan below, which has no bounds check of its own; a longer payload
    // would run past the report.
    if (length > kMaxPayload) {
        ++counters.rangeErrors;
        return Finish(AnswerFrame(request, kStatusRefused));
    }

    ReportBytes answer = AnswerFrame(request, kStatusOk);
    auto payload = report.subspan(8, length);
    auto data = std::span(answer).subspan(8);
    bool changed = false;
    bool inside = true;
    switch (rule->access) {
        case Access::BeginSession:
            state.inSession = true;
            break;
        case Access::EndSession:
            state.inSession = false;
            break;
        case Access::Read:
            // The length limit above ensures that the bytes fit in the answer, whose unused rest
            // stays zero.
            if (auto bytes = ResolveBytes(memory, rule->area, address, length)) {
                std::ranges::copy(*bytes, data.begin());
            } else {
                inside = false;
            }
            break;
        case Access::ReadFullPayload:
            // The requested length serves only for the range check. Settings address 84 leaves 42
            // bytes to the end of the area, so the answer carries those 42 and then 14 zeros.
            if (ResolveBytes(memory, rule->area, address, length)) {
                auto bytes = BytesFrom(memory, rule->area, address);
                std::copy_n(bytes.begin(), std::min(bytes.size(), kMaxPayload), data.begin());
            } else {
                inside = false;
            }
            break;
        case Access::Write:
            if (auto bytes = ResolveBytes(memory, rule->area, address, length)) {
                // Compared before the copy, since afterwards the two would be equal. Writing the
                // same bytes again succeeds but is not reported as a change.
                changed = !std::ranges::equal(*bytes, payload);
                std::ranges::copy(payload, bytes->begin());
            } else {
                inside = false;
            }
            break;
        case Access::WriteStatus:
            inside = WriteStatus(memory, address, payload, changed);
            break;
    }
    if (!inside) {
        // Builds a new frame because the prepared one already says OK.
        ++counters.rangeErrors;
        return Finish(AnswerFrame(request, kStatusRefused));
    }
    return Finish(answer, changed);
}

}  // namespace tessarin::kbdsim
