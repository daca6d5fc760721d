// Every command against the virtual keyboard, through the real library.
#include <gtest/gtest.h>

#include <atomic>
#include <numeric>
#include <thread>
#include <vector>

#include "device/commands/device_commands.h"
#include "device/device_state.h"
#include "device/transport/kbdsim_keyboard_test.h"

namespace tessarin::testing {
namespace {

using CommandsOnKbdsim = KbdsimKeyboardTest;

// Copies count bytes beginning at from, out of a vector, array or span. The range is not checked,
// so from + count must not exceed the size.
template <typename Bytes>
std::vector<std::uint8_t> Head(const Bytes& bytes, std::size_t from, std::size_t count) {
    return {bytes.begin() + static_cast<std::ptrdiff_t>(from),
            bytes.begin() + static_cast<std::ptrdiff_t>(from + count)};
}

// Steps by 7 modulo 256, which repeats only after 256 bytes, so shifted data does not match.
// Pattern(7, 0x30) starts 0x30, 0x37, 0x3E.
std::vector<std::uint8_t> Pattern(std::size_t count, std::uint8_t seed) {
    std::vector<std::uint8_t> bytes(count);
    for (std::size_t i = 0; i < count; ++i) {
        bytes[i] = static_cast<std::uint8_t>(seed + i * 7);
    }
    return bytes;
}

TEST_F(CommandsOnKbdsim, ReadsGiveTheKeyboardsMemory) {
    DeviceStatus status;
    ASSERT_EQ(ReadDeviceStatus(status), 1);
    // Compares the struct as 48 raw bytes, which covers its opaque part as well as the named
    // fields.
    EXPECT_EQ(Head(Dump("status"), 0, 48),
              Head(std::span(reinterpret_cast<const std::uint8_t*>(&status), 48), 0, 48));
    EXPECT_EQ(status.firmwareVersion, 0x0107);
    EXPECT_EQ(status.macroUnits, 32);

    const std::vector<std::uint8_t> settings = Dump("settings");
    const std::vector<std::uint8_t> colours = Dump("colours");
    std::array<std::uint8_t, kReportPayloadSize> block{};
    for (std::uint16_t profile = 0; profile < 3; ++profile) {
        // Each profile has 42 bytes of settings, so profile 2 starts at 84. Only those 42 are
        // compared, as the block has room for 56.
        ASSERT_EQ(ReadSettingsBlock(block, 42, static_cast<std::uint16_t>(profile * 42)), 1);
        EXPECT_EQ(Head(block, 0, 42), Head(settings, profile * 42u, 42));
        // The command takes an offset within the profile and adds 256 per profile itself; the dump
        // has to be indexed with the full address.
        ASSERT_EQ(ReadKeyColours(block, 54, 162, profile), 1);
        EXPECT_EQ(Head(block, 0, 54), Head(colours, profile * 256u + 162, 54));

        std::array<std::uint8_t, kKeyTableSize> table{};
        ASSERT_EQ(ReadKeyTable(table, profile), 1);
        EXPECT_EQ(Head(table, 0, kKeyTableSize), Dump("keytable " + std::to_string(profile)));
    }
    std::array<std::uint8_t, kKeyTableSize> defaults{};
    ASSERT_EQ(ReadDefaultKeyTable(defaults), 1);
    EXPECT_EQ(Head(defaults, 0, kKeyTableSize), Dump("defaults"));

    // Not a multiple of 56, so the read ends with a partial chunk: 56 + 56 + 18.
    std::vector<std::uint8_t> macros(130);
    ASSERT_EQ(ReadMacroArea(macros), 1);
    EXPECT_EQ(macros, Head(Dump("macros"), 0, macros.size()));
}

TEST_F(CommandsOnKbdsim, WritesInASessionReachTheKeyboard) {
    const std::vector<std::uint8_t> settings = Pattern(7, 0x30);
    const std::vector<std::uint8_t> colours = Pattern(21, 0x50);
    const std::vector<std::uint8_t> table = Pattern(kKeyTableSize, 0x11);
    const std::vector<std::uint8_t> macros = Pattern(57, 0x90);
    {
        // Settings writes are accepted only inside a session; ResultCodes shows the same command
        // failing with -103 without one.
        DeviceSession session;
        ASSERT_EQ(session.beginResult(), 1);
        // Address 45 is the fourth byte of profile 1's settings, so the write starts in the middle
        // of a block.
        EXPECT_EQ(WriteSettingsBlock(settings, 42 + 3), 1);
        EXPECT_EQ(WriteKeyColours(colours, 21, 2), 1);
        EXPECT_EQ(WriteKeyTable(std::span<const std::uint8_t, kKeyTableSize>(table), 1), 1);
        EXPECT_EQ(WriteMacroArea(macros), 1);
        // An empty area succeeds without sending a report, so the count for command 10 below stays
        // at 2.
        EXPECT_EQ(WriteMacroArea({}), 1);
        EXPECT_EQ(session.End(), 1);
    }
    EXPECT_EQ(Head(Dump("settings"), 45, 7), settings);
    EXPECT_EQ(Head(Dump("colours"), 512 + 21, 21), colours);
    EXPECT_EQ(Dump("keytable 1"), table);
    EXPECT_EQ(Head(Dump("macros"), 0, 57), macros);
    EXPECT_EQ(Stat("10"), 2);  // 57 bytes: two reports
    // The statistics are named by command number. One key table of 378 bytes takes seven reports.
    EXPECT_EQ(Stat("8"), 7);
    EXPECT_EQ(Stat("session_violations"), 0);

    DeviceStatus status;
    ASSERT_EQ(ReadDeviceStatus(status), 1);
    status.opaque[0] = 0x5A;
    status.activeProfile = 2;
    // The session has ended by now: unlike a settings write, a status write succeeds without one.
    // The status was read first, so the fields not changed here go back with their current values.
    EXPECT_EQ(WriteDeviceStatus(status), 1);
    const std::vector<std::uint8_t> written = Dump("status");
    EXPECT_EQ(written[0], 0x5A);
    EXPECT_EQ(written[10], 2);
}

TEST_F(CommandsOnKbdsim, ResultCodes) {
    std::array<std::uint8_t, kReportPayloadSize> block{};
    std::array<std::uint8_t, kKeyTableSize> table{};
    const std::vector<std::uint8_t> one{1};
    DeviceStatus status;
    // A null fault means the keyboard behaves normally. The number of reports includes repeated
    // attempts.
    struct Case {
        const char* name;
        const char* fault;
        std::function<int()> run;
        int result;
        long long reports;
    };
    const Case cases[] = {
        {"write outside a session", nullptr, [&] { return WriteSettingsBlock(one, 0); }, -103, 3},
        {"address outside the memory", nullptr, [&] { return ReadSettingsBlock(block, 42, 200); },
         -102, 3},
        {"status 0xFF three times", "fault status-ff 3", [&] { return ReadDeviceStatus(status); },
         -102, 3},
        {"status 0xFE three times", "fault status-fe 3", [&] { return ReadDeviceStatus(status); },
         -103, 3},
        {"status 0xFE twice", "fault status-fe 2", [&] { return ReadDeviceStatus(status); }, 1, 3},
        {"key table block 3", nullptr, [&] { return ReadKeyTable(table, 3); }, -201, 0},
        {"write key table block 3", nullptr,
         [&] { return WriteKeyTable(std::span<const std::uint8_t, kKeyTableSize>(table), 3); },
         -201, 0},
        {"macro area past its end", nullptr,
         [&] {
             // One byte more than the area holds. 73 full chunks cover 4088 bytes and succeed; the
             // 74th asks for the last 9, runs past the end and fails three times.
             std::vector<std::uint8_t> past(4096 + 1);
             return ReadMacroArea(past);
         },
         -102, 73 + 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes what an earlier case may have left of its fault, so that it cannot spill into
        // this one.
        Ctl("fault clear");
        if (c.fault != nullptr) {
            Ctl(c.fault);
        }
        // The counter keeps running between cases, so only the difference belongs to this one.
        const long long before = Stat("reports");
        EXPECT_EQ(c.run(), c.result);
        EXPECT_EQ(Stat("reports") - before, c.reports);
    }
}

TEST_F(CommandsOnKbdsim, ActiveProfile) {
    long long reports = Stat("reports");
    EXPECT_EQ(GetActiveProfile(), 0);
    EXPECT_EQ(Stat("reports"), reports + 1);
    EXPECT_EQ(GetActiveProfile(), 0);  // cached
    EXPECT_EQ(SetActiveProfile(-1), -201);
    EXPECT_EQ(Stat("reports"), reports + 1);

    EXPECT_EQ(SetActiveProfile(2), 1);
    EXPECT_EQ(Dump("status")[10], 2);
    // Takes a new starting count, because setting the profile sent reports of its own. The read
    // that follows must add none: a successful set also fills the cache.
    reports = Stat("reports");
    EXPECT_EQ(GetActiveProfile(), 2);
    EXPECT_EQ(Stat("reports"), reports);

    GetDeviceState().activeProfile = -1;  // as at a removal
    EXPECT_EQ(GetActiveProfile(), 2);
    EXPECT_EQ(Stat("reports"), reports + 1);
}

TEST_F(CommandsOnKbdsim, ThreadsAtOnceGetTheirOwnAnswersAndWholeSessions) {
    constexpr int kRounds = 15;
    const std::vector<std::uint8_t> defaults = Dump("defaults");
    const std::vector<std::uint8_t> table0 = Dump("keytable 0");
    // Each wrong result adds 1. It is atomic because three threads add to it at once.
    std::atomic<int> failures{0};
    // Each writer keeps to its own profile's settings and colours. The two never overwrite each
    // other, so the final content is known however the threads interleave.
    auto writer = [&](std::uint16_t profile) {
        for (int round = 0; round < kRounds; ++round) {
            const std::vector<std::uint8_t> bytes =
                Pattern(42, static_cast<std::uint8_t>(profile * 100 + round));
            DeviceSession session;
            failures += session.beginResult() != 1;
            failures += WriteSettingsBlock(bytes, static_cast<std::uint16_t>(profile * 42)) != 1;
            failures += WriteKeyColours(bytes, 0, profile) != 1;
            failures += session.End() != 1;
        }
    };
    // Reads without a session, and only tables that neither writer changes, so every round must
    // match the dumps taken before the threads started. A mismatch would mean an answer had
    // reached the wrong thread.
    auto reader = [&] {
        for (int round = 0; round < kRounds; ++round) {
            std::array<std::uint8_t, kKeyTableSize> table{};
            failures += ReadDefaultKeyTable(table) != 1;
            failures += Head(table, 0, kKeyTableSize) != defaults;
            failures += ReadKeyTable(table, 0) != 1;
            failures += Head(table, 0, kKeyTableSize) != table0;
            DeviceStatus status;
            failures += ReadDeviceStatus(status) != 1 || status.firmwareVersion != 0x0107;
        }
    };
    std::thread first(writer, 1);
    std::thread second(writer, 2);
    std::thread third(reader);
    first.join();
    second.join();
    third.join();

    EXPECT_EQ(failures, 0);
    EXPECT_EQ(Stat("session_violations"), 0);
    const std::vector<std::uint8_t> settings = Dump("settings");
    const std::vector<std::uint8_t> colours = Dump("colours");
    for (unsigned profile : {1u, 2u}) {
        // What the last round wrote: with 15 rounds the seeds are 114 for profile 1 and 214 for
        // profile 2.
        const std::vector<std::uint8_t> last =
            Pattern(42, static_cast<std::uint8_t>(profile * 100 + kRounds - 1));
        EXPECT_EQ(Head(settings, profile * 42u, 42), last);
        EXPECT_EQ(Head(colours, profile * 256u, 42), last);
    }
}

}  // namespace
}  // namespace tessarin::testing
