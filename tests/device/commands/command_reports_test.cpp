// The reports each command sends and the results it gives, against the in-process fake
// library.
#include <gtest/gtest.h>

#include <functional>
#include <numeric>
#include <vector>

#include "common/byte_order.h"
#include "device/commands/device_commands.h"
#include "device/device_state.h"
#include "device/transport/fake_library_test.h"

namespace tessarin::testing {
namespace {

using CommandReportTest = FakeLibraryTest;

// The header fields that tell one report from another. The payload and the checksum are left out
// and have a test of their own below.
struct ReportFields {
    std::uint8_t command;
    std::uint8_t length;
    std::uint16_t address;
    bool operator==(const ReportFields&) const = default;
};

// Reads the fake's log in sending order: command in byte 3, length in byte 4, address from byte 5.
// A repeated attempt appears as a further entry, so comparing the whole list also checks how often
// a report was sent.
std::vector<ReportFields> SentFields() {
    std::vector<ReportFields> fields;
    for (const SentReport& sent : FakePellix::Instance().Sent()) {
        fields.push_back({sent.bytes[3], sent.bytes[4], ReadU16(&sent.bytes[5])});
    }
    return fields;
}

// Builds the expected reports of a split transfer, each address being the base plus the lengths
// before it. Chunks(9, 0, {56, 44}) gives address 0 with length 56, then address 56 with length
// 44.
std::vector<ReportFields> Chunks(std::uint8_t command, std::uint16_t base,
                                 std::vector<std::uint8_t> lengths) {
    std::vector<ReportFields> fields;
    std::uint16_t offset = 0;
    for (std::uint8_t length : lengths) {
        fields.push_back({command, length, static_cast<std::uint16_t>(base + offset)});
        offset = static_cast<std::uint16_t>(offset + length);
    }
    return fields;
}

// Counts from 1, so up to 255 bytes none is zero and payload can be told from the zero padding
// behind it.
std::vector<std::uint8_t> Counting(std::size_t count) {
    std::vector<std::uint8_t> bytes(count);
    std::iota(bytes.begin(), bytes.end(), std::uint8_t{1});
    return bytes;
}

// One call with its expected result and reports. An empty report list means that nothing may reach
// the library, either because the arguments are refused or because there is nothing to transfer.
struct CommandCase {
    const char* name;
    std::function<int()> run;
    int result;
    std::vector<ReportFields> reports;
};

TEST_F(CommandReportTest, EachCommandSendsItsReports) {
    // Static, so the lambdas below can use these buffers without capturing them.
    static std::array<std::uint8_t, kKeyTableSize> table{};
    static std::array<std::uint8_t, kReportPayloadSize> block{};
    static std::vector<std::uint8_t> macros;
    static DeviceStatus status;
    const std::vector<std::uint8_t> sevenBytes = Counting(7);
    // The same 57 bytes as area57, one more than a report holds: a settings write refuses them
    // with -201, while a macro write splits them into 56 and 1.
    const std::vector<std::uint8_t> tooLong = Counting(57);
    const std::vector<std::uint8_t> area57 = Counting(57);
    const std::vector<std::uint8_t> area112 = Counting(112);
    // Key table blocks lie 512 apart, so block 2 starts at 1024, and its 378 bytes take six
    // reports of 56 and one of 42. Colours lie 256 apart per profile: offset 162 in profile 2 is 2
    // * 256 + 162 = 674. Offset 65535 in profile 1 would be 65791, which does not fit the 16-bit
    // address, so it is refused before anything is sent.
    const CommandCase cases[] = {
        {"BeginSession", [] { return BeginSession(); }, 1, {{1, 0, 0}}},
        {"EndSession", [] { return EndSession(); }, 1, {{2, 0, 0}}},
        {"ReadDeviceStatus", [] { return ReadDeviceStatus(status); }, 1, {{3, 48, 0}}},
        {"WriteDeviceStatus", [] { return WriteDeviceStatus(status); }, 1, {{4, 48, 0}}},
        {"ReadSettingsBlock", [] { return ReadSettingsBlock(block, 42, 84); }, 1, {{5, 42, 84}}},
        {"WriteSettingsBlock", [&] { return WriteSettingsBlock(sevenBytes, 57); }, 1, {{6, 7, 57}}},
        {"ReadKeyTable block 2", [] { return ReadKeyTable(table, 2); }, 1,
         Chunks(7, 1024, {56, 56, 56, 56, 56, 56, 42})},
        {"WriteKeyTable block 1", [] { return WriteKeyTable(table, 1); }, 1,
         Chunks(8, 512, {56, 56, 56, 56, 56, 56, 42})},
        {"ReadMacroArea 0", [] { return ReadMacroArea({}); }, 1, {}},
        {"WriteMacroArea 0", [] { return WriteMacroArea({}); }, 1, {}},
        {"WriteMacroArea 57", [&] { return WriteMacroArea(area57); }, 1, Chunks(10, 0, {56, 1})},
        {"WriteMacroArea 112", [&] { return WriteMacroArea(area112); }, 1, Chunks(10, 0, {56, 56})},
        {"ReadMacroArea 100",
         [] {
             macros.assign(100, 0);
             return ReadMacroArea(macros);
         },
         1, Chunks(9, 0, {56, 44})},
        {"ReadDefaultKeyTable", [] { return ReadDefaultKeyTable(table); }, 1,
         Chunks(15, 0, {56, 56, 56, 56, 56, 56, 42})},
        {"ReadKeyColours", [] { return ReadKeyColours(block, 54, 162, 2); }, 1, {{16, 54, 674}}},
        {"WriteKeyColours", [&] { return WriteKeyColours(sevenBytes, 21, 1); }, 1, {{17, 7, 277}}},
        {"ReadKeyTable block 3", [] { return ReadKeyTable(table, 3); }, -201, {}},
        {"ReadKeyTable block -1", [] { return ReadKeyTable(table, -1); }, -201, {}},
        {"WriteKeyTable block 3", [] { return WriteKeyTable(table, 3); }, -201, {}},
        {"WriteSettingsBlock of 57 bytes",
         [&] { return WriteSettingsBlock(tooLong, 0); },
         -201,
         {}},
        {"ReadSettingsBlock of 57 bytes", [] { return ReadSettingsBlock(block, 57, 0); }, -201, {}},
        {"WriteKeyColours profile 3", [&] { return WriteKeyColours(sevenBytes, 0, 3); }, -201, {}},
        {"ReadKeyColours past 16 bits",
         [] { return ReadKeyColours(block, 1, 65535, 1); },
         -201,
         {}},
    };
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case with an empty log; otherwise the reports of earlier cases would be
        // compared too.
        fake().Reset();
        EXPECT_EQ(c.run(), c.result);
        EXPECT_EQ(SentFields(), c.reports);
    }
}

TEST_F(CommandReportTest, WritesCarryTheirPayloadAndZerosBehindIt) {
    const std::vector<std::uint8_t> area = Counting(57);
    ASSERT_EQ(WriteMacroArea(area), 1);
    const std::vector<SentReport> sent = fake().Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_TRUE(std::equal(area.begin(), area.begin() + 56, sent[0].bytes.begin() + 8));
    // The second report carries only the 57th byte, at byte 8 where the payload begins; everything
    // after it must be zero.
    EXPECT_EQ(sent[1].bytes[8], area[56]);
    EXPECT_TRUE(std::all_of(sent[1].bytes.begin() + 9, sent[1].bytes.end(),
                            [](std::uint8_t b) { return b == 0; }));
    for (const SentReport& report : sent) {
        EXPECT_EQ(report.bytes[0], 4);
        EXPECT_EQ(report.bytes[7], 0);
        // The checksum is stored in bytes 1 and 2 and must match one computed anew from the report
        // as sent.
        EXPECT_EQ(ReadU16(&report.bytes[1]), ReportChecksum(report.bytes));
    }
}

TEST_F(CommandReportTest, StatusBytesAndTransferFailuresBecomeResults) {
    // The script lists the fake's answers, one per attempt. deviceCount and writeResult are what
    // the library reports before any answer comes into play.
    struct Case {
        const char* name;
        std::vector<FakeStep> script;
        int deviceCount;
        int writeResult;
        int result;
    };
    // A transfer is tried up to three times, and the last attempt decides the result: 0xFF, 0xFF,
    // 0xFE ends as -103, not -102. When a script runs out the fake answers normally, so two 0xFE
    // answers are followed by a success.
    const Case cases[] = {
        {"0xFF three times", {Answers(0xFF), Answers(0xFF), Answers(0xFF)}, 1, 1, -102},
        {"0xFE three times", {Answers(0xFE), Answers(0xFE), Answers(0xFE)}, 1, 1, -103},
        {"0xFF, 0xFF, then 0xFE", {Answers(0xFF), Answers(0xFF), Answers(0xFE)}, 1, 1, -103},
        {"0xFE twice, then 0x00", {Answers(0xFE), Answers(0xFE)}, 1, 1, 1},
        {"three wrong echoes", {WrongEcho(), WrongEcho(), WrongEcho()}, 1, 1, -2},
        {"three lost answers", {Lost(), Lost(), Lost()}, 1, 1, -2},
        {"no keyboard", {}, 0, 1, 0},
        {"report refused", {}, 1, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fake().Reset();
        fake().SetResponder(Scripted(c.script));
        fake().SetDeviceCount(c.deviceCount);
        fake().SetWriteResult(c.writeResult);
        DeviceStatus status;
        // A marker that the fake's answer would overwrite, so it shows whether the struct was
        // touched.
        status.firmwareVersion = 0xBEEF;
        EXPECT_EQ(ReadDeviceStatus(status), c.result);
        // Data only comes from an answer that succeeded.
        EXPECT_EQ(status.firmwareVersion, c.result == 1 ? 0x0908 : 0xBEEF);
        fake().Drain();
    }
}

TEST_F(CommandReportTest, ReadsCopyTheAnswerBytesTheyName) {
    DeviceStatus status;
    ASSERT_EQ(ReadDeviceStatus(status), 1);
    // The fake answers address + i from byte 8: the status is bytes 0 to 47.
    EXPECT_EQ(status.opaque[0], 0);
    // The low byte comes first: bytes 8 and 9 hold 8 and 9, which read as 0x0908. In the same way
    // offeredModes must start at byte 16 for its element 31 to be byte 47.
    EXPECT_EQ(status.firmwareVersion, 0x0908);
    EXPECT_EQ(status.activeProfile, 10);
    EXPECT_EQ(status.macroUnits, 11);
    EXPECT_EQ(status.offeredModes[31], 47);

    std::array<std::uint8_t, kReportPayloadSize> block{};
    ASSERT_EQ(ReadSettingsBlock(block, 1, 42), 1);
    EXPECT_EQ(block[0], 42);
    EXPECT_EQ(block[55], 42 + 55);  // 56 bytes whatever the length
}

TEST_F(CommandReportTest, ChunkedReadStopsAtTheFirstFailedChunk) {
    // Chunks 0 to 2 answer; chunk 3 gets 0xFF three times.
    fake().SetResponder(
        Scripted({Answers(), Answers(), Answers(), Answers(0xFF), Answers(0xFF), Answers(0xFF)}));
    std::array<std::uint8_t, kKeyTableSize> table;
    // Marks every byte, so those the read never reached can be recognised.
    table.fill(0xEE);
    EXPECT_EQ(ReadKeyTable(table, 0), -102);
    // Three good chunks plus three attempts at the fourth; the remaining three chunks are not
    // requested.
    EXPECT_EQ(fake().Sent().size(), 6u);
    EXPECT_EQ(table[0], 0);
    // Three chunks of 56 fill bytes 0 to 167. A failed read therefore leaves the buffer partly
    // filled, and callers must check the result before using it.
    EXPECT_EQ(table[167], 167);
    EXPECT_EQ(table[168], 0xEE);
    EXPECT_EQ(table[377], 0xEE);
}

// Gives neighbouring bytes different values, so a field lost or shifted when the status is written
// back shows in a byte comparison.
DeviceStatus StatusWithProfile(std::uint8_t profile) {
    DeviceStatus status;
    std::iota(status.opaque.begin(), status.opaque.end(), std::uint8_t{0x40});
    status.firmwareVersion = 0x0107;
    status.activeProfile = profile;
    status.macroUnits = 32;
    std::iota(status.offeredModes.begin(), status.offeredModes.end(), std::uint8_t{1});
    return status;
}

// Answers command 3 with `status` and every other command as usual.
FakeResponder StatusAnswers(const DeviceStatus& status, std::vector<FakeStep> script = {}) {
    FakeResponder scripted = Scripted(std::move(script));
    // Captures copies, since the responder is called after this function has returned. The script
    // still decides how many answers there are and their status bytes; only the payload is
    // replaced.
    return [status, scripted](const DeviceReport& request, std::size_t index) {
        std::vector<FakeAnswer> answers = scripted(request, index);
        if (request[3] == 3) {
            for (FakeAnswer& answer : answers) {
                // Relies on DeviceStatus having the same layout in memory as the payload, which
                // starts at byte 8.
                std::memcpy(answer.bytes.data() + 8, &status, sizeof status);
            }
        }
        return answers;
    };
}

TEST_F(CommandReportTest, ActiveProfileIsCachedAndWrittenIntoTheStatus) {
    // This state is shared by the whole process, and -1 stands for an unknown profile.
    std::atomic<std::int32_t>& cache = GetDeviceState().activeProfile;
    const DeviceStatus onProfile2 = StatusWithProfile(2);
    fake().SetResponder(StatusAnswers(onProfile2));
    EXPECT_EQ(GetActiveProfile(), 2);
    EXPECT_EQ(GetActiveProfile(), 2);
    EXPECT_EQ(fake().Sent().size(), 1u);  // the second came from the cache

    fake().Reset();
    // Differs from the keyboard's profile 2, so the result 1 can only have come from the cache.
    cache = 1;
    EXPECT_EQ(GetActiveProfile(), 1);
    EXPECT_EQ(SetActiveProfile(-1), -201);
    EXPECT_EQ(cache, 1);
    EXPECT_TRUE(fake().Sent().empty());

    fake().SetResponder(StatusAnswers(onProfile2));
    // Setting a profile reads the whole status, changes one field and writes everything back,
    // hence two reports: command 3, then command 4.
    EXPECT_EQ(SetActiveProfile(0), 1);
    EXPECT_EQ(cache, 0);
    const std::vector<SentReport> sent = fake().Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].bytes[3], 4);
    // Apart from the profile, every byte must go back just as it was read.
    DeviceStatus expected = onProfile2;
    expected.activeProfile = 0;
    EXPECT_EQ(std::memcmp(sent[1].bytes.data() + 8, &expected, sizeof expected), 0);
}

TEST_F(CommandReportTest, ActiveProfileFailures) {
    std::atomic<std::int32_t>& cache = GetDeviceState().activeProfile;
    // The keyboard names no profile 0-2: unknown.
    fake().SetResponder(StatusAnswers(StatusWithProfile(7)));
    EXPECT_EQ(GetActiveProfile(), -1);
    EXPECT_EQ(cache, -1);

    // The status cannot be read: nothing is written and the cache stays.
    fake().Reset();
    cache = 2;
    fake().SetResponder(Scripted({Lost(), Lost(), Lost()}));
    EXPECT_EQ(SetActiveProfile(1), -2);
    EXPECT_EQ(cache, 2);
    // These are the three attempts at the read; no write followed.
    EXPECT_EQ(fake().Sent().size(), 3u);

    // The write fails: the cache becomes unknown, so the next read asks the keyboard.
    fake().Reset();
    // The first answer serves the status read and the three 0xFF answers use up the attempts at
    // the write. The script is then finished, so the later GetActiveProfile succeeds and finds
    // profile 2, which the failed write did not change.
    fake().SetResponder(StatusAnswers(StatusWithProfile(2),
                                      {Answers(), Answers(0xFF), Answers(0xFF), Answers(0xFF)}));
    EXPECT_EQ(SetActiveProfile(1), -102);
    EXPECT_EQ(cache, -1);
    EXPECT_EQ(GetActiveProfile(), 2);
}

}  // namespace
}  // namespace tessarin::testing
