/*
 * Sends 64-byte command reports to the simulator over its socket and checks both the answers and
 * the memory behind them. Requests come from MakeRequest and go out through the fixture's client,
 * while Dump and Stat show the stored bytes and the counters independently of the answers. Command
 * 1 opens a session and command 2 ends it; key table, settings, macro and colour writes belong
 * between the two, whereas reads and the status write work without one.
 */
#include <gtest/gtest.h>

#include "kbdsim/kbdsim_fixture.h"

namespace tessarin::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

class KbdsimProtocolTest : public KbdsimTest {
  protected:
    // The simulator has to be started first because the SimClient constructor connects at once. A
    // failed assertion here keeps the test body from running, so tests may use client_ unchecked.
    void SetUp() override {
        Start();
        client_.emplace(SocketPath());
        ASSERT_TRUE(client_->connected());
    }

    // Sends the report and returns the status of its answer.
    std::uint8_t StatusOf(const Report& report) { return AnswerStatus(client_->Exchange(report)); }

    // Optional because SimClient has no default constructor and can only be built after Start().
    std::optional<SimClient> client_;
};

TEST_F(KbdsimProtocolTest, KeyTableWrittenInASessionReadsBack) {
    Bytes table(378);
    for (std::size_t i = 0; i < table.size(); ++i) {
        // The pattern repeats only after 256 bytes, which is no multiple of 56, so a chunk stored
        // at another chunk's offset shows up in the comparison.
        table[i] = static_cast<std::uint8_t>(i * 7 + 1);
    }
    ASSERT_EQ(StatusOf(MakeRequest(1, 0, 0)), 0);
    for (std::size_t offset = 0; offset < table.size(); offset += 56) {
        // 378 bytes make six chunks of 56 and a last one of 42 at offset 336.
        std::size_t chunk = std::min<std::size_t>(56, table.size() - offset);
        std::optional<SimMessage> answer = client_->Exchange(MakeRequest(
            8, static_cast<std::uint8_t>(chunk), static_cast<std::uint16_t>(1024 + offset),
            std::span(table).subspan(offset, chunk)));
        EXPECT_EQ(AnswerCommand(answer), 8);
        EXPECT_EQ(AnswerStatus(answer), 0) << "offset " << offset;
    }
    ASSERT_EQ(StatusOf(MakeRequest(2, 0, 0)), 0);

    EXPECT_EQ(Dump("keytable 2"), table);
    // The neighbouring table still equals the defaults, so the addresses from 1024 up reached
    // table 2 alone.
    EXPECT_EQ(Dump("keytable 1"), Dump("defaults"));
    std::optional<SimMessage> last = client_->Exchange(MakeRequest(7, 42, 1024 + 336));
    ASSERT_EQ(AnswerStatus(last), 0);
    EXPECT_EQ(Slice(last->payload, 8, 42), Slice(table, 336, 42));
    // The 42 data bytes end at 8 + 42 = 50; the remaining 14 bytes of the 64-byte answer must be
    // zero.
    EXPECT_EQ(Slice(last->payload, 50, 14), Bytes(14, 0));
}

TEST_F(KbdsimProtocolTest, WritesOutsideASessionAreRefusedAndCounted) {
    const Bytes data{9, 9, 9};
    // These are the write commands for settings, key table, macros and colours.
    for (std::uint8_t command : Bytes{6, 8, 10, 17}) {
        EXPECT_EQ(StatusOf(MakeRequest(command, 3, 0, data)), 0xFE) << int(command);
    }
    ASSERT_EQ(StatusOf(MakeRequest(1, 0, 0)), 0);
    ASSERT_EQ(StatusOf(MakeRequest(2, 0, 0)), 0);
    EXPECT_EQ(StatusOf(MakeRequest(6, 3, 0, data)), 0xFE) << "after the session ended";

    // Four refusals before the session and one after it. The dumps below would start with 9 if a
    // refused write had still been stored.
    EXPECT_EQ(Stat("session_violations"), 5);
    EXPECT_EQ(Dump("settings")[0], 1);
    EXPECT_EQ(Dump("keytable 0"), Dump("defaults"));
    EXPECT_EQ(Dump("macros")[0], 0xAA);
}

TEST_F(KbdsimProtocolTest, BadReportsAreAnsweredWithFFAndCounted) {
    Report badChecksum = MakeRequest(3, 48, 0);
    badChecksum[1] ^= 0x01;
    Report wrongNumber = MakeRequest(3, 48, 0);
    // Byte 0 lies outside the checksum, so this report is wrong in its number alone.
    wrongNumber[0] = 5;
    const Bytes full(56, 1);

    struct Case {
        const char* what;
        Bytes packet;
    };
    const std::vector<Case> cases{
        {"bad checksum", Bytes(badChecksum.begin(), badChecksum.end())},
        {"wrong report number", Bytes(wrongNumber.begin(), wrongNumber.end())},
        {"short report", Bytes(badChecksum.begin(), badChecksum.begin() + 10)},
        {"length above 56",
         [] {
             // MakeRequest computes a matching checksum even for a bad length, so the length is
             // the only reason to refuse this one.
             Report r = MakeRequest(3, 57, 0);
             return Bytes(r.begin(), r.end());
         }()},
        {"gap between key tables",
         [] {
             // A key table takes 378 bytes, so address 378 is the first one behind table 0.
             Report r = MakeRequest(7, 1, 378);
             return Bytes(r.begin(), r.end());
         }()},
        {"past the macro area",
         [] {
             // 4086 + 56 = 4142 runs over the end at 4096, although the start address is valid.
             Report r = MakeRequest(9, 56, 4096 - 10);
             return Bytes(r.begin(), r.end());
         }()},
        {"past the status",
         [] {
             // 1 + 48 = 49 is one byte more than the status holds.
             Report r = MakeRequest(3, 48, 1);
             return Bytes(r.begin(), r.end());
         }()},
        {"unknown command",
         [] {
             Report r = MakeRequest(11, 0, 0);
             return Bytes(r.begin(), r.end());
         }()},
    };
    for (const Case& c : cases) {
        // Send is used instead of Exchange because the short packet does not fit the fixed 64-byte
        // Report.
        ASSERT_TRUE(client_->Send(simwire::Kind::Report, simwire::Collection::Control, c.packet));
        std::optional<SimMessage> answer = client_->Receive();
        ASSERT_TRUE(IsControlAnswer(answer)) << c.what;
        EXPECT_EQ(AnswerStatus(answer), 0xFF) << c.what;
    }
    EXPECT_EQ(AnswerCommand(client_->Exchange(badChecksum)), 3) << "the command is echoed";

    // The eight cases and the repeated bad checksum make nine. Each report falls under a single
    // counter: 2 + 2 + 4 + 1 = 9.
    EXPECT_EQ(Stat("reports"), 9);
    EXPECT_EQ(Stat("checksum_errors"), 2);
    EXPECT_EQ(Stat("malformed_reports"), 2);
    EXPECT_EQ(Stat("range_errors"), 4);
    EXPECT_EQ(Stat("unknown_commands"), 1);
}

TEST_F(KbdsimProtocolTest, SettingsAndColourReadsAnswer56BytesAndColourWritesGoToTheProfile) {
    // The request asks for 2 bytes, yet 56 come back. Settings take 42 bytes a profile, so address
    // 42 is profile 1 and index 42 of the answer is profile 2.
    std::optional<SimMessage> settings = client_->Exchange(MakeRequest(5, 2, 42));
    ASSERT_EQ(AnswerStatus(settings), 0);
    Bytes expected(56, 0);
    expected[0] = 1;
    expected[1] = 5;
    expected[2] = 3;
    expected[42] = 1;  // the next profile's block follows in memory
    expected[43] = 5;
    expected[44] = 3;
    EXPECT_EQ(Slice(settings->payload, 8, 56), expected);

    // Colours take 256 bytes a profile and 21 a pattern, so this address is profile 1, pattern 1.
    // Pattern 2 then begins at payload byte 8 + 21 = 29.
    std::optional<SimMessage> colours = client_->Exchange(MakeRequest(16, 1, 256 + 21));
    ASSERT_EQ(AnswerStatus(colours), 0);
    EXPECT_EQ(Slice(colours->payload, 8, 6), (Bytes{0x35, 0x0E, 0x0E, 0x0E, 0x2E, 0x0A}));
    EXPECT_EQ(Slice(colours->payload, 29, 3), (Bytes{0x27, 0x0E, 0x0E})) << "pattern 2 follows";

    ASSERT_EQ(StatusOf(MakeRequest(1, 0, 0)), 0);
    const Bytes filled(21, 0xFF);
    EXPECT_EQ(StatusOf(MakeRequest(17, 21, 256 + 42, filled)), 0);
    // Address 85 is the second byte of profile 2's block. The dump must therefore show 2 and 4
    // between an unchanged first and fourth byte.
    EXPECT_EQ(StatusOf(MakeRequest(6, 2, 84 + 1, Bytes{2, 4})), 0);
    ASSERT_EQ(StatusOf(MakeRequest(2, 0, 0)), 0);

    Bytes dumped = Dump("colours");
    EXPECT_EQ(Slice(dumped, 298, 21), filled);
    EXPECT_EQ(Slice(dumped, 42, 21), Slice(dumped, 512 + 42, 21)) << "other profiles untouched";
    EXPECT_EQ(Slice(Dump("settings"), 84, 4), (Bytes{1, 2, 4, 0}));
}

TEST_F(KbdsimProtocolTest, StatusWriteSetsTheActiveProfileAndKeepsTheHardwareBytes) {
    std::optional<SimMessage> read = client_->Exchange(MakeRequest(3, 48, 0));
    ASSERT_EQ(AnswerStatus(read), 0);
    Bytes status = Slice(read->payload, 8, 48);
    Bytes written = status;
    written[0] = 0x11;
    written[8] = 0x06;  // firmware
    written[10] = 2;    // active profile
    written[11] = 200;  // macro capacity
    written[16] = 99;   // first offered mode
    written[13] = 0x22;
    // The write succeeds as a whole even though bytes 8, 11 and 16 are ignored; only the changes
    // at 0, 10 and 13 are kept.
    EXPECT_EQ(StatusOf(MakeRequest(4, 48, 0, written)), 0);

    Bytes expected = status;
    expected[0] = 0x11;
    expected[10] = 2;
    expected[13] = 0x22;
    EXPECT_EQ(Dump("status"), expected);

    Bytes badProfile = expected;
    // Profile 2 was accepted above, while 3 is out of range and must leave the stored status as it
    // was.
    badProfile[10] = 3;
    EXPECT_EQ(StatusOf(MakeRequest(4, 48, 0, badProfile)), 0xFF);
    EXPECT_EQ(Dump("status"), expected);
    EXPECT_EQ(Stat("session_violations"), 0) << "the status is written without a session";
}

}  // namespace
}  // namespace tessarin::testing
