/*
 * Switches on one fault at a time in the simulator and checks how the following reports are
 * answered and what reaches its memory. SetUp starts the simulator and connects one client, which
 * the tests use for their requests. Most faults carry a count and wear off after that many
 * reports, so the number and order of exchanges in a test matter.
 */
#include <gtest/gtest.h>

#include "kbdsim/kbdsim_fixture.h"

namespace tessarin::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

class KbdsimFaultTest : public KbdsimTest {
  protected:
    void SetUp() override {
        Start();
        client_.emplace(SocketPath());
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // client without checking it again.
        ASSERT_TRUE(client_->connected());
    }

    // A report left unanswered shows as the presence reply coming first: the simulator takes
    // one client's messages in order.
    void ExpectNoAnswerTo(const Report& report) {
        ASSERT_TRUE(client_->SendReport(report));
        ASSERT_TRUE(client_->AskPresence());
        std::optional<SimMessage> next = client_->Receive();
        EXPECT_TRUE(PresenceCount(next).has_value()) << "an answer came before the presence";
    }

    const Report status_ = MakeRequest(3, 48, 0);
    // Optional because it can only connect once SetUp has started the simulator, which is after
    // the fixture is constructed.
    std::optional<SimClient> client_;
};

TEST_F(KbdsimFaultTest, DropLosesTheNextAnswers) {
    Ctl("fault drop 2");
    ExpectNoAnswerTo(status_);
    ExpectNoAnswerTo(status_);
    EXPECT_EQ(AnswerStatus(client_->Exchange(status_)), 0);
    EXPECT_EQ(Stat("answers_dropped"), 2);
    // Three reports of command 3 were sent and two answers lost, so the command's counter is 3,
    // not 1.
    EXPECT_EQ(Stat("3"), 3) << "dropped reports are still carried out and counted";
}

TEST_F(KbdsimFaultTest, EchoAnswersWithAnotherCommand) {
    Ctl("fault echo 2");
    for (int i = 0; i < 2; ++i) {
        std::optional<SimMessage> answer = client_->Exchange(status_);
        // AnswerCommand gives 0xAA when there is no answer, which would pass the check below as
        // "not 3".
        ASSERT_TRUE(IsControlAnswer(answer));
        EXPECT_NE(AnswerCommand(answer), 3);
    }
    EXPECT_EQ(AnswerCommand(client_->Exchange(status_)), 3);
}

TEST_F(KbdsimFaultTest, StatusFaultsRefuseWithoutCarryingOut) {
    struct Case {
        const char* fault;
        std::uint8_t status;
    };
    for (const Case& c : {Case{"fault status-fe 2", 0xFE}, Case{"fault status-ff 1", 0xFF}}) {
        // Command 1 has to succeed before the writes and command 2 ends them, so a refusal in
        // between comes from the fault.
        ASSERT_EQ(AnswerStatus(client_->Exchange(MakeRequest(1, 0, 0))), 0);
        Ctl(c.fault);
        std::optional<SimMessage> answer = client_->Exchange(MakeRequest(6, 1, 0, Bytes{7}));
        EXPECT_EQ(AnswerStatus(answer), c.status) << c.fault;
        EXPECT_EQ(AnswerCommand(answer), 6);
        EXPECT_EQ(Dump("settings")[0], 1) << c.fault << ": the write was not carried out";
        // "status-fe 2" has been used once only; without clearing, its second refusal would hit
        // the closing command 2.
        Ctl("fault clear");
        EXPECT_EQ(AnswerStatus(client_->Exchange(MakeRequest(2, 0, 0))), 0) << c.fault;
    }
}

TEST_F(KbdsimFaultTest, RefuseCommandRefusesEveryReportOfThatCommandOnly) {
    ASSERT_EQ(AnswerStatus(client_->Exchange(MakeRequest(1, 0, 0))), 0);
    Ctl("fault refuse-command 6");
    // This fault has no count: four refusals in a row show that it lasts until cleared.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(AnswerStatus(client_->Exchange(MakeRequest(6, 1, 0, Bytes{7}))), 0xFF);
    }
    // Command 17 writes the colours while command 6 stays refused, so the fault does not spread to
    // other writes.
    EXPECT_EQ(AnswerStatus(client_->Exchange(MakeRequest(17, 1, 0, Bytes{9}))), 0);
    EXPECT_EQ(Dump("settings")[0], 1) << "the refused writes were not carried out";
    EXPECT_EQ(Dump("colours")[0], 9);

    Ctl("fault clear");
    // The same write now succeeds without another command 1, so the refusals did not end the
    // writing begun above.
    EXPECT_EQ(AnswerStatus(client_->Exchange(MakeRequest(6, 1, 0, Bytes{7}))), 0);
    EXPECT_EQ(Dump("settings")[0], 7);
}

TEST_F(KbdsimFaultTest, LongAnswerCarries80Bytes) {
    Ctl("fault long 1");
    std::optional<SimMessage> longAnswer = client_->Exchange(status_);
    std::optional<SimMessage> normal = client_->Exchange(status_);
    ASSERT_TRUE(IsControlAnswer(longAnswer));
    ASSERT_TRUE(IsControlAnswer(normal));
    ASSERT_EQ(longAnswer->payload.size(), 80u);
    ASSERT_EQ(normal->payload.size(), 64u);
    // The long answer is the normal one with 16 bytes added at the end. Both requests are the
    // same, so their first 64 bytes can be compared.
    EXPECT_EQ(Slice(longAnswer->payload, 0, 64), normal->payload);
}

TEST_F(KbdsimFaultTest, UnplugAfterRemovesTheKeyboardAfterTheCountedReports) {
    SimClient other(SocketPath());
    Ctl("fault unplug-after 2");
    EXPECT_EQ(AnswerStatus(client_->Exchange(status_)), 0);
    EXPECT_EQ(AnswerStatus(client_->Exchange(status_)), 0);
    // The second report is still answered; the keyboard goes away only after it.
    EXPECT_EQ(PresenceCount(client_->Receive()), 0u);
    EXPECT_TRUE(IsControlAnswer(other.Receive()));
    EXPECT_TRUE(IsControlAnswer(other.Receive()));
    EXPECT_EQ(PresenceCount(other.Receive()), 0u);

    ASSERT_TRUE(client_->SendReport(status_));
    ASSERT_TRUE(client_->AskPresence());
    EXPECT_EQ(PresenceCount(client_->Receive()), 0u);
    // Only the report sent after the unplugging counts; the two before it were answered.
    EXPECT_EQ(Stat("dropped_while_unplugged"), 1);
}

TEST_F(KbdsimFaultTest, ClearCancelsPendingFaults) {
    Ctl("fault drop 5");
    // Two kinds are left pending, so one normal answer shows that both were cleared.
    Ctl("fault long 5");
    Ctl("fault clear");
    std::optional<SimMessage> answer = client_->Exchange(status_);
    ASSERT_TRUE(IsControlAnswer(answer));
    EXPECT_EQ(answer->payload.size(), 64u);
}

}  // namespace
}  // namespace tessarin::testing
