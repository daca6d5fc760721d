/*
 * Checks one whole transfer: sending a report, waiting for its answer, trying again and freeing
 * the transfer slot. SendAndWait runs on the test's thread while the fake delivers answers from
 * its own thread through DeliverControlAnswer, so the slot is where the two meet. Scripted steps
 * choose the answer to each attempt, and the tests then compare the result, the bytes received and
 * the reports sent. Some tests also measure time, using lower bounds because a loaded machine may
 * take longer.
 */
#include "device/transport/send_and_wait.h"

#include <gtest/gtest.h>

#include <vector>

#include "device/transport/device_selector.h"
#include "device/transport/fake_library_test.h"
#include "device/transport/transfer_result.h"
#include "device/transport/transfer_slot.h"
#include "device/transport/unit_id.h"

namespace tessarin::testing {
namespace {

using SendAndWaitTest = FakeLibraryTest;

// What one transfer left behind; the answer starts zeroed, so bytes that were not received stay 0.
struct Outcome {
    int result = 0;
    std::size_t received = 0;
    DeviceReport answer{};
};

Outcome Send(const DeviceReport& request) {
    Outcome outcome;
    outcome.result = SendAndWait(request, outcome.answer, outcome.received);
    return outcome;
}

// One script of answers and what must come of it. A script shorter than the number of attempts is
// continued with normal echo answers.
struct FaultCase {
    const char* name;
    std::vector<FakeStep> script;
    int result;
    std::size_t reports;
    std::size_t received;
    std::uint8_t status;  // answer byte 7 left in the buffer
};

// A transfer makes at most three attempts. A lost answer, a wrong echo or one too short to hold
// status byte 7 leads to another attempt, and so do statuses 0xFE and 0xFF. If the third answer
// still has such a status, the transfer succeeds and leaves that status in the buffer for the
// caller. For "0xFE twice, then 0x00" the script covers two reports, the third is echoed with
// status 0, and so 3 reports end with 0x00.
TEST_F(SendAndWaitTest, AttemptsFollowTheAnswers) {
    const DeviceReport request = BuildRequest(3, 48, 0);
    const FaultCase cases[] = {
        {"answered", {Answers()}, kResultSuccess, 1, 64, 0x00},
        {"status 0x01 is success", {Answers(0x01)}, kResultSuccess, 1, 64, 0x01},
        {"three lost answers", {Lost(), Lost(), Lost()}, kResultNoAnswer, 3, 0, 0},
        {"lost, then answered", {Lost(), Answers()}, kResultSuccess, 2, 64, 0x00},
        {"three wrong echoes", {WrongEcho(), WrongEcho(), WrongEcho()}, kResultNoAnswer, 3, 0, 0},
        {"wrong echo, then answered", {WrongEcho(), Answers()}, kResultSuccess, 2, 64, 0x00},
        {"0xFE twice, then 0x00", {Answers(0xFE), Answers(0xFE)}, kResultSuccess, 3, 64, 0x00},
        {"0xFF three times",
         {Answers(0xFF), Answers(0xFF), Answers(0xFF)},
         kResultSuccess,
         3,
         64,
         0xFF},
        {"0xFF, 0xFF, 0xFE",
         {Answers(0xFF), Answers(0xFF), Answers(0xFE)},
         kResultSuccess,
         3,
         64,
         0xFE},
        {"80 bytes cut to 64", {Sized(80)}, kResultSuccess, 1, 64, 0x00},
        {"10 bytes", {Sized(10)}, kResultSuccess, 1, 10, 0x00},
        {"answers without a status byte", {Sized(7), Sized(3), Sized(0)}, kResultNoAnswer, 3, 0, 0},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        fake().Reset();
        fake().SetResponder(Scripted(c.script));
        const Outcome outcome = Send(request);
        EXPECT_EQ(outcome.result, c.result);
        EXPECT_EQ(fake().Sent().size(), c.reports);
        EXPECT_EQ(outcome.received, c.received);
        if (c.received > 0) {
            EXPECT_EQ(outcome.answer[7], c.status);
            EXPECT_EQ(outcome.answer[3], 3);
        }
        // An answer still queued here could otherwise reach the next case's transfer.
        fake().Drain();
    }
}

// Neither failure is retried: without a keyboard no report leaves, and a refused one is sent once.
// The slot must be free after a refusal, or the next transfer would find it busy.
TEST_F(SendAndWaitTest, NoKeyboardOrARefusedReportEndsAtOnce) {
    const DeviceReport request = BuildRequest(3, 48, 0);
    fake().SetDeviceCount(0);
    EXPECT_EQ(Send(request).result, kResultNoKeyboard);
    EXPECT_TRUE(fake().Sent().empty());

    fake().SetDeviceCount(1);
    for (int refusal : {0, PELLIX_ERROR_IO}) {
        // The reset has to precede the refusal, because it forgets what was set on the fake.
        fake().Reset();
        fake().SetWriteResult(refusal);
        EXPECT_EQ(Send(request).result, kResultReportRefused);
        EXPECT_EQ(fake().Sent().size(), 1u);
        EXPECT_FALSE(GetTransferSlot().IsBusy());
    }
}

// The 10-byte request is padded with zeros to 64 bytes and the 70-byte one loses its last 6. The
// UnitId is computed over the padded or cut report, not over the caller's bytes.
TEST_F(SendAndWaitTest, RequestIsSentAsSixtyFourBytes) {
    std::vector<std::uint8_t> longRequest(70);
    for (std::size_t i = 0; i < longRequest.size(); ++i) {
        longRequest[i] = static_cast<std::uint8_t>(i + 1);
    }
    // Byte 3 is the command that the answer has to echo.
    longRequest[3] = 3;
    const std::vector<std::uint8_t> shortRequest(longRequest.begin(), longRequest.begin() + 10);

    for (const std::vector<std::uint8_t>& request : {shortRequest, longRequest}) {
        fake().Reset();
        DeviceReport answer{};
        std::size_t received = 0;
        EXPECT_EQ(SendAndWait(request, answer, received), kResultSuccess);
        const std::vector<SentReport> sent = fake().Sent();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].length, 64u);
        DeviceReport expected{};
        std::copy_n(request.begin(), std::min<std::size_t>(request.size(), 64), expected.begin());
        EXPECT_EQ(sent[0].bytes, expected);
        // The UnitId: control selector, no callback, no tag, then the 64 bytes.
        std::vector<std::uint8_t> identity{0x0F, 0x00, 0x00, 0x00, 0x45, 0x0C, 0x50, 0x76,
                                           0x1C, 0xFF, 0x92, 0x00, 0x00, 0x00, 0x00, 0x00,
                                           0,    0,    0,    0,    0,    0,    0,    0};
        identity.insert(identity.end(), expected.begin(), expected.end());
        EXPECT_EQ(sent[0].unitId, ComputeUnitId(0, identity.data(), identity.size()));
    }
}

TEST_F(SendAndWaitTest, AnswerSmallerThanTheBufferOrNoneAtAll) {
    // A buffer of 4 bytes still lets the transfer see the answer's command and status.
    fake().SetResponder(Scripted({Answers(0xFF), Answers(0x00)}));
    std::array<std::uint8_t, 4> small{};
    // A starting value that no transfer here yields, so the 4 below must have been written by
    // SendAndWait.
    std::size_t received = 99;
    EXPECT_EQ(SendAndWait(BuildRequest(3, 48, 0), small, received), kResultSuccess);
    EXPECT_EQ(received, 4u);
    EXPECT_EQ(small[3], 3);
    // Status 0xFF in byte 7 caused the second attempt although the buffer ends at byte 3.
    EXPECT_EQ(fake().Sent().size(), 2u);
}

// The answer is due 300 + 10 + 150 = 460 ms after the first report, while the second attempt waits
// from about 310 to 610 ms. The second report's own answer is lost, so success can come only from
// the late one, which matches because both attempts send the same report.
TEST_F(SendAndWaitTest, LateAnswerIsTakenByTheNextAttemptOfTheSameReport) {
    // The first attempt's answer comes in the middle of the second attempt's wait.
    const TransferTiming timing{.answerTimeout = 300ms, .retryPause = 10ms};
    SetTransferTiming(timing);
    fake().SetResponder(Scripted({Late(timing.answerTimeout + timing.retryPause + 150ms), Lost()}));
    const Outcome outcome = Send(BuildRequest(9, 56, 112));
    EXPECT_EQ(outcome.result, kResultSuccess);
    EXPECT_EQ(fake().Sent().size(), 2u);
    // The echo's data starts at byte 8 with the low 8 bits of the address, here 112.
    EXPECT_EQ(outcome.answer[8], 112);
}

// The stray carries the same command as the ended transfer and is still refused, because no
// transfer is waiting. A null pointer is refused as well.
TEST_F(SendAndWaitTest, AnswerAfterTheTransferEndedIsDropped) {
    fake().SetResponder(Scripted({Lost(), Lost(), Lost()}));
    EXPECT_EQ(Send(BuildRequest(7, 56, 0)).result, kResultNoAnswer);
    const DeviceReport stray = BuildRequest(7, 56, 0);
    EXPECT_FALSE(DeliverControlAnswer(stray.data(), 64));
    EXPECT_FALSE(DeliverControlAnswer(nullptr, 64));
    EXPECT_FALSE(GetTransferSlot().IsBusy());
}

// A busy slot delays a new transfer by the back-off but does not block it for good. The answer
// then goes to the new buffer, and the abandoned one stays zeroed.
TEST_F(SendAndWaitTest, SlotLeftBusyByADeadTransferIsClearedAfterTheBackOff) {
    std::array<std::uint8_t, 64> abandoned{};
    GetTransferSlot().Arm(abandoned);  // a transfer that never came back
    const auto start = std::chrono::steady_clock::now();
    const Outcome outcome = Send(BuildRequest(3, 48, 0));
    EXPECT_EQ(outcome.result, kResultSuccess);
    EXPECT_GE(fake().Sent().at(0).at - start, kShortTiming.busyBackOff);
    EXPECT_EQ(abandoned, (std::array<std::uint8_t, 64>{}));
    EXPECT_FALSE(GetTransferSlot().IsBusy());
}

// Three waits of 1000 ms with two pauses of 10 ms between them make 3020 ms. Reports are therefore
// at least 1010 ms apart, and no pause follows the last wait, so 1000 ms is the bound there.
TEST_F(SendAndWaitTest, KeyboardTimingWaitsASecondPerAttemptAndPausesBetween) {
    SetTransferTiming({});
    fake().SetResponder(Scripted({Lost(), Lost(), Lost()}));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Send(BuildRequest(3, 48, 0)).result, kResultNoAnswer);
    const auto end = std::chrono::steady_clock::now();
    const std::vector<SentReport> sent = fake().Sent();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_GE(sent[1].at - sent[0].at, 1010ms);
    EXPECT_GE(sent[2].at - sent[1].at, 1010ms);
    EXPECT_GE(end - sent[2].at, 1000ms);
    EXPECT_GE(end - start, 3020ms);
}

}  // namespace
}  // namespace tessarin::testing
