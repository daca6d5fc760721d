/*
 * Drives a running simulator through ctl commands and watches what its socket clients receive. The
 * tests cover key presses, plugging and unplugging, the stored bank status and delayed answers.
 * Messages are read in the order they arrive, so each client must take each expected message
 * before the next step, or later checks would see an old one.
 */
#include <gtest/gtest.h>

#include "kbdsim/kbdsim_fixture.h"

namespace tessarin::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Joins the two payload bytes low byte first, so 0x02, 0x04 gives 0x0402. A missing message or one
// of another kind, collection or size gives no value, which makes the comparison with a code fail.
std::optional<std::uint16_t> ConsumerCode(const std::optional<SimMessage>& message) {
    if (!message || message->kind != simwire::Kind::Report ||
        message->collection != simwire::Collection::Consumer || message->payload.size() != 2) {
        return std::nullopt;
    }
    return static_cast<std::uint16_t>(message->payload[0] | (message->payload[1] << 8));
}

TEST_F(KbdsimTest, KeysOnTheKeyboardReachEveryClient) {
    Start();
    SimClient first(SocketPath());
    SimClient second(SocketPath());
    struct Case {
        const char* command;
        std::uint16_t code;
    };
    const Case cases[] = {
        {"press profile", 0x0402}, {"press lighting", 0x0401}, {"press bank", 0x02FF},
        {"indicator on", 0x1811},  {"indicator off", 0x1810},  {"code 0x1234", 0x1234},
    };
    for (const Case& c : cases) {
        Ctl(c.command);
        EXPECT_EQ(ConsumerCode(first.Receive()), c.code) << c.command;
        EXPECT_EQ(ConsumerCode(second.Receive()), c.code) << c.command;
    }
}

TEST_F(KbdsimTest, ProfileAndLightingKeysChangeTheKeyboardsState) {
    Start({"--modes", "1,5,254"});
    // There are three profiles, so the third press wraps from 2 to 0. Byte 10 of the status record
    // is the active one.
    for (std::uint8_t expected : Bytes{1, 2, 0, 1}) {
        Ctl("press profile");
        EXPECT_EQ(Dump("status")[10], expected);
    }
    // Profile 1 is active now: its mode steps through the offered ones and wraps round.
    for (std::uint8_t expected : Bytes{5, 254, 1}) {
        Ctl("press lighting");
        // Each profile has 42 bytes of settings with the mode first, so byte 42 is the mode of
        // profile 1. It starts at 1 and steps to 5, 254 and back to 1.
        Bytes settings = Dump("settings");
        EXPECT_EQ(settings[42], expected);
        EXPECT_EQ(settings[0], 1) << "profile 0 untouched";
    }
}

TEST_F(KbdsimTest, PlugAndUnplugAreToldToEveryClient) {
    Start();
    SimClient first(SocketPath());
    SimClient second(SocketPath());
    const Report status = MakeRequest(3, 48, 0);

    Ctl("unplug");
    EXPECT_EQ(PresenceCount(first.Receive()), 0u);
    EXPECT_EQ(PresenceCount(second.Receive()), 0u);
    // A client that connects after the unplugging learns of it from its first presence, not from a
    // later message.
    SimClient late(SocketPath());
    EXPECT_EQ(late.initialPresence(), 0u);

    // The report gets no answer, which shows only because the presence asked for after it arrives
    // first.
    ASSERT_TRUE(first.SendReport(status));
    ASSERT_TRUE(first.AskPresence());
    EXPECT_EQ(PresenceCount(first.Receive()), 0u) << "no answer while unplugged";
    EXPECT_EQ(RunCtl(SocketPath(), "press profile").exitCode, 1);

    Ctl("plug");
    for (SimClient* client : {&first, &second, &late}) {
        EXPECT_EQ(PresenceCount(client->Receive()), 1u);
    }
    EXPECT_EQ(AnswerStatus(first.Exchange(status)), 0);
    // The second client asked nothing; it receives the answer to the first client's request.
    EXPECT_TRUE(IsControlAnswer(second.Receive())) << "answers go to every client";
}

TEST_F(KbdsimTest, StartsUnpluggedWhenAsked) {
    Start({"--unplugged"});
    SimClient client(SocketPath());
    EXPECT_EQ(client.initialPresence(), 0u);
    Ctl("plug");
    EXPECT_EQ(PresenceCount(client.Receive()), 1u);
}

TEST_F(KbdsimTest, RemembersTheLastBankStatus) {
    Start();
    EXPECT_NE(Ctl("stats").find("\"bank\":null"), std::string::npos);
    SimClient client(SocketPath());
    const Bytes bankB{0x05, 0x03};
    // The second payload byte, 3, is what the counter shows afterwards; before any bank report it
    // is null.
    ASSERT_TRUE(client.Send(simwire::Kind::Report, simwire::Collection::Bank, bankB));
    EXPECT_EQ(Stat("bank"), 3);
}

TEST_F(KbdsimTest, LatencyDelaysAnswersWithoutHoldingUpOtherClients) {
    Start({"--latency-us", "1000000"});
    SimClient asking(SocketPath());
    SimClient other(SocketPath());
    ASSERT_TRUE(asking.SendReport(MakeRequest(3, 48, 0)));
    // Sent after the other client's report, yet answered within the one-second delay. The delayed
    // answer then reaches both clients.
    ASSERT_TRUE(other.AskPresence());
    EXPECT_EQ(PresenceCount(other.Receive()), 1u) << "served while the answer waits";
    EXPECT_EQ(AnswerStatus(other.Receive()), 0);
    EXPECT_EQ(AnswerStatus(asking.Receive()), 0);
}

}  // namespace
}  // namespace tessarin::testing
