/*
 * Tests the simulator as a process: what it keeps in its state file over a restart, how it refuses
 * to start, how it bears malformed messages and which exit codes it gives. Start is used where the
 * simulator must come up, and RunKbdsim where it must end by itself with an error. A restart on
 * the same state file follows a clean Stop, and only then is the earlier memory expected back.
 */
#include <gtest/gtest.h>

#include "kbdsim/kbdsim_fixture.h"

namespace tessarin::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST_F(KbdsimTest, StateFileKeepsTheMemoryAcrossARestart) {
    const std::filesystem::path state = folder_ / "flash.bin";
    Start({"--state", state.string()});
    {
        SimClient client(SocketPath());
        ASSERT_EQ(AnswerStatus(client.Exchange(MakeRequest(1, 0, 0))), 0);
        // Writes two bytes at offset 42, the start of profile 1's settings, so the new mode 7
        // shows up at settings[42].
        ASSERT_EQ(AnswerStatus(client.Exchange(MakeRequest(6, 2, 42, Bytes{7, 2}))), 0);
        ASSERT_EQ(AnswerStatus(client.Exchange(MakeRequest(2, 0, 0))), 0);
    }
    // Changes the active profile in the status record, so the restart is tested on more than the
    // settings.
    Ctl("press profile");
    Bytes settings = Dump("settings");
    Bytes status = Dump("status");
    ASSERT_EQ(settings[42], 7);
    EXPECT_EQ(sim_->Stop(), 0);
    EXPECT_FALSE(std::filesystem::exists(SocketPath())) << "the socket is removed at exit";

    Start({"--state", state.string()});
    EXPECT_EQ(Dump("settings"), settings);
    EXPECT_EQ(Dump("status"), status);
}

TEST_F(KbdsimTest, HardwareOptionsHoldOverTheStateFile) {
    const std::filesystem::path state = folder_ / "flash.bin";
    Start({"--state", state.string()});
    // Moves profile 0 from mode 1 to 2, a mark that tells the kept memory from factory memory
    // after the restart.
    Ctl("press lighting");
    ASSERT_EQ(sim_->Stop(), 0);

    Start({"--state", state.string(), "--macro-units", "8", "--firmware", "0x0106"});
    Bytes status = Dump("status");
    EXPECT_EQ(status[8], 0x06);
    EXPECT_EQ(status[11], 8);
    EXPECT_EQ(Dump("settings")[0], 2) << "the rest of the memory is the state file's";
    Bytes macros = Dump("macros");
    // Eight units of 128 bytes. The area has a new size and starts with the factory bytes again,
    // while the settings come from the file.
    ASSERT_EQ(macros.size(), 1024u);
    EXPECT_EQ(Slice(macros, 0, 8), (Bytes{0xAA, 0x55, 16, 0, 0, 0, 1, 0}));
}

TEST_F(KbdsimTest, StateFileThatCannotBeWrittenFailsAtStart) {
    // The folder "missing" is never made, so the file cannot be created. The failure must come at
    // start, not when there is first something to save, and must leave no socket behind.
    ProgramRun run = RunKbdsim({"serve", "--socket", SocketPath().string(), "--state",
                                (folder_ / "missing" / "flash.bin").string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("cannot write the state file"), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(SocketPath()));
}

TEST_F(KbdsimTest, BadStateFileIsRefusedAndLeftAlone) {
    const std::filesystem::path state = folder_ / "flash.bin";
    Start({"--state", state.string()});
    Ctl("press profile");
    ASSERT_EQ(sim_->Stop(), 0);
    const Bytes good = ReadBytes(state);
    // Makes sure that the 100-byte copy below is really cut short.
    ASSERT_GT(good.size(), 100u);

    Bytes flipped = good;
    flipped[200] ^= 0x40;
    const std::vector<std::pair<const char*, Bytes>> cases{
        {"garbage", Bytes(good.size(), 0x5A)},
        {"cut short", Slice(good, 0, 100)},
        {"empty", Bytes{}},
        {"one byte changed", flipped},
    };
    for (const auto& [what, bytes] : cases) {
        WriteBytes(state, bytes);
        ProgramRun run =
            RunKbdsim({"serve", "--socket", SocketPath().string(), "--state", state.string()});
        EXPECT_EQ(run.exitCode, 1) << what;
        EXPECT_NE(run.err.find("state file"), std::string::npos) << what << ": " << run.err;
        EXPECT_EQ(run.out, "") << what;
        // The refused file must keep its bytes; a simulator that fell back to factory memory and
        // saved it would destroy them.
        EXPECT_EQ(ReadBytes(state), bytes) << what;
    }
}

TEST_F(KbdsimTest, HostileClientsDoNotUpsetIt) {
    Start();
    {
        SimClient hostile(SocketPath());
        // A packet starts with its kind, its collection and a two-byte payload length, low byte
        // first, so 0x40, 0x00 claims 64 bytes.
        const std::vector<Bytes> packets{
            Bytes{0x01},
            Bytes{0x01, 0x01, 0x40, 0x00},                          // claims 64 bytes, has none
            Bytes{0x63, 0x07, 0x00, 0x00},                          // unknown kind
            Bytes{0x04, 0x00, 0x01, 0x00, 0x00},                    // a reply sent to the simulator
            Bytes{0x01, 0x03, 0x01, 0x00, 0x05},                    // short bank status
            Bytes{0x01, 0x01, 0x01, 0x00, 0x04},                    // one-byte command report
            Bytes{0x03, 0x00, 0x04, 0x00, 0xFF, 0x00, 0x80, 0x0A},  // control text of garbage
            Bytes(50000, 0xEE),                                     // larger than any message
        };
        for (const Bytes& packet : packets) {
            EXPECT_TRUE(hostile.SendRaw(packet));
        }
        // Waits until all of it has been taken, so that none is lost with the connection.
        ASSERT_TRUE(hostile.AskPresence());
        std::optional<SimMessage> message;
        // Other messages may come before the presence, so up to four are read; the bound keeps a
        // missing presence from looping for ever.
        for (int i = 0; i < 4 && !PresenceCount(message); ++i) {
            message = hostile.Receive();
        }
        EXPECT_EQ(PresenceCount(message), 1u);
    }
    {
        SimClient leaving(SocketPath());
        // The client goes away without reading its answer, so the simulator may have to send to a
        // closed connection and must survive it.
        ASSERT_TRUE(leaving.SendReport(MakeRequest(3, 48, 0)));
    }

    SimClient client(SocketPath());
    ASSERT_EQ(client.initialPresence(), 1u);
    EXPECT_EQ(AnswerStatus(client.Exchange(MakeRequest(3, 48, 0))), 0);
    // Of the eight packets, six count as bad messages and one as a malformed report.
    EXPECT_EQ(Stat("bad_messages"), 6);
    EXPECT_EQ(Stat("malformed_reports"), 1);
}

TEST_F(KbdsimTest, CtlExitCodes) {
    // Has to come before Start, while nothing listens on the socket.
    EXPECT_EQ(RunCtl(SocketPath(), "stats").exitCode, 2) << "no simulator";
    Start({"--unplugged"});
    // Code 2 is for commands that are not well formed: a missing count, a key table beyond 0 to 2,
    // a command number that does not fit a byte. Code 1 is for a proper command that the
    // keyboard's present state rules out, such as a key press while unplugged.
    EXPECT_EQ(RunCtl(SocketPath(), "").exitCode, 2);
    EXPECT_EQ(RunCtl(SocketPath(), "fault drop").exitCode, 2);
    EXPECT_EQ(RunCtl(SocketPath(), "dump keytable 3").exitCode, 2);
    EXPECT_EQ(RunCtl(SocketPath(), "fault refuse-command 256").exitCode, 2);
    EXPECT_EQ(RunCtl(SocketPath(), "jump").exitCode, 2);
    EXPECT_EQ(RunCtl(SocketPath(), "press bank").exitCode, 1) << "unplugged";
    // Faults can be set while unplugged, unlike key presses.
    EXPECT_EQ(RunCtl(SocketPath(), "fault drop 1").exitCode, 0);
    EXPECT_EQ(RunKbdsim({"serve", "--modes", "1,0"}).exitCode, 2);
}

}  // namespace
}  // namespace tessarin::testing
