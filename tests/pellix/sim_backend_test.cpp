// The library as the program loads it, against a stand-in for the virtual keyboard.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "event_recorder.h"
#include "fake_sim_server.h"
#include "loaded_library.h"
#include "pellix/sim/sim_wire.h"
#include "support/temp_folder.h"

namespace tessarin::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint8_t kSimReport = static_cast<std::uint8_t>(simwire::Kind::Report);
constexpr std::uint8_t kControl = static_cast<std::uint8_t>(simwire::Collection::Control);
constexpr std::uint8_t kConsumer = static_cast<std::uint8_t>(simwire::Collection::Consumer);
constexpr std::uint8_t kBank = static_cast<std::uint8_t>(simwire::Collection::Bank);

std::size_t SimThreadCount() {
    auto tasks = std::filesystem::directory_iterator("/proc/self/task");
    return static_cast<std::size_t>(std::distance(begin(tasks), end(tasks)));
}

// A 64-byte control report: report id 4 in byte 0, the command in byte 3, zeros elsewhere.
Bytes Command(std::uint8_t command) {
    Bytes report(64, 0);
    report[0] = 4;
    report[3] = command;
    return report;
}

// Points the library at a socket in a temporary folder. Starting the library is left to each test,
// since some need the server up before init and one needs it to come later. A server local to a
// test body is gone by the time TearDown ends the library.
class SimBackend : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(pellix_.complete());
        // The recorder is shared by all tests in the process; events left from an earlier test
        // would be counted in this one.
        EventRecorder::Instance().Reset();
        ::setenv("TESSARIN_DEVICE", ("sim:" + socket_.string()).c_str(), 1);
    }
    void TearDown() override {
        // Expects the library to be running still, so a test that calls end itself has to call
        // init again before it returns.
        EXPECT_EQ(pellix_.end(), 1);
        ::unsetenv("TESSARIN_DEVICE");
    }

    // The answer is the return value itself, either the number of keyboards or an error code, so
    // no callback or cell is passed.
    int Count() const {
        DeviceSelector control = ControlSelector();
        return pellix_.requestGetDeviceCount(&control, nullptr, 0, 0, nullptr);
    }
    // Waits up to 10 s for the count to become `wanted`.
    bool CountBecomes(int wanted) const {
        // Polls because the keyboard count may become known only after init has returned.
        for (int tries = 0; tries < 1000; ++tries) {
            if (Count() == wanted) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    // Returns the request number, which deleteRequestFromUnitId takes to remove the read.
    std::uint32_t Register(DeviceSelector selector, std::uint32_t tag,
                           RequestCallback callback = RecordingCallback) const {
        std::uint32_t cell = 0;
        EXPECT_EQ(pellix_.requestAsyncRead(&selector, callback, tag, 0x55, &cell), 1);
        return cell;
    }
    // Gives 1 when the report went out and 0 when no keyboard is present. Unlike a bank status,
    // the report is not kept for a later arrival.
    int WriteOne(const Bytes& report) const {
        DeviceSelector control = ControlSelector();
        return pellix_.requestWriteOne(&control, nullptr, 0, report.data(),
                                       static_cast<std::uint32_t>(report.size()), 0, nullptr);
    }
    // The library keeps this status under the number put in `cell` and sends it again when a
    // keyboard arrives.
    int WriteBankStatus(const Bytes& status, std::uint32_t* cell) const {
        DeviceSelector bank = BankSelector();
        return pellix_.requestStatusWrite(&bank, RecordingCallback, kTagDel, status.data(),
                                          static_cast<std::uint32_t>(status.size()), 9, cell);
    }

    const LoadedLibrary& pellix_ = LoadedLibrary::Get();
    TempFolder temp_;
    // Built from temp_, so it must stay declared after it.
    std::filesystem::path socket_ = temp_ / "kbdsim.sock";
};

TEST_F(SimBackend, ReportsTravelBothWays) {
    FakeSimServer sim(socket_, 1);
    ASSERT_GT(pellix_.init(0), 0);
    // Without this wait a write could come before the keyboard is known and return 0.
    ASSERT_TRUE(CountBecomes(1));
    Register(ControlSelector(), kTagCtrl);
    Register(ConsumerSelector(), kTagCons);

    EXPECT_EQ(WriteOne(Command(0x03)), 1);
    auto sent = sim.NextReport();
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->collection, kControl);
    EXPECT_EQ(sent->payload, Command(0x03));

    Bytes answer = Command(0x03);
    // Makes the answer differ from the command just sent, so the two cannot be mistaken for each
    // other.
    answer[8] = 0x42;
    sim.SendToAll(kSimReport, kControl, answer);
    auto answers = EventRecorder::Instance().WaitFor(kTagCtrl, PELLIX_EVENT_DATA, 1);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].data, answer);

    sim.SendToAll(kSimReport, kConsumer, {0xFF, 0x02});
    auto codes = EventRecorder::Instance().WaitFor(kTagCons, PELLIX_EVENT_DATA, 1);
    ASSERT_EQ(codes.size(), 1u);
    EXPECT_EQ(codes[0].recordData, (Bytes{0xFF, 0x02}));

    std::uint32_t cell = 0;
    EXPECT_EQ(WriteBankStatus({0x05, 0x02}, &cell), 1);
    EXPECT_NE(cell, 0u);
    sent = sim.NextReport();
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->collection, kBank);
    EXPECT_EQ(sent->payload, (Bytes{0x05, 0x02}));
}

TEST_F(SimBackend, PresenceChangesReachTheControlReadWithTheCount) {
    FakeSimServer sim(socket_, 1);
    ASSERT_GT(pellix_.init(0), 0);
    // The reads are registered only once the first keyboard is counted, so that the first change
    // they are told of is the removal below.
    ASSERT_TRUE(CountBecomes(1));
    Register(ControlSelector(), kTagCtrl);
    Register(ConsumerSelector(), kTagCons);
    std::uint32_t cell = 0;
    EXPECT_EQ(WriteBankStatus({0x05, 0x03}, &cell), 1);
    // Takes the first status off the server's queue, so that the report read after the arrival can
    // only be the one sent again.
    ASSERT_TRUE(sim.NextReport());

    sim.SetCount(0);
    auto changes = EventRecorder::Instance().WaitFor(kTagCtrl, PELLIX_EVENT_KEYBOARDS_CHANGED, 1);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].count, 0u);
    EXPECT_EQ(Count(), 0);
    // Nothing may reach the server here: a command sent now would be the next report read below,
    // in place of the bank status.
    EXPECT_EQ(WriteOne(Command(0x01)), 0);

    sim.SetCount(1);
    changes = EventRecorder::Instance().WaitFor(kTagCtrl, PELLIX_EVENT_KEYBOARDS_CHANGED, 2);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[1].count, 1u);
    EXPECT_EQ(Count(), 1);
    // The kept bank status goes out again at the arrival.
    auto resent = sim.NextReport();
    ASSERT_TRUE(resent);
    EXPECT_EQ(resent->payload, (Bytes{0x05, 0x03}));
    EXPECT_TRUE(EventRecorder::Instance().Seen(kTagCons, PELLIX_EVENT_KEYBOARDS_CHANGED).empty());
}

// An answer goes to its callback from the reading thread when nothing is ahead of it; behind a
// callback still running on the control lane it waits its turn, and answers keep their order.
TEST_F(SimBackend, ControlAnswersKeepTheirOrderBehindACallbackThatWaits) {
    FakeSimServer sim(socket_, 1);
    ASSERT_GT(pellix_.init(0), 0);
    ASSERT_TRUE(CountBecomes(1));
    Register(ControlSelector(), kTagCtrl, HoldingCallback);
    EventRecorder& recorder = EventRecorder::Instance();

    // Going from one keyboard to two causes the event whose callback then holds the control lane.
    // The answers are sent only after it is known to be held.
    sim.SetCount(2);
    ASSERT_TRUE(recorder.WaitUntilHeld());
    Bytes first = Command(0x03);
    Bytes second = Command(0x05);
    sim.SendToAll(kSimReport, kControl, first);
    sim.SendToAll(kSimReport, kControl, second);
    // Too short a sleep could only weaken the check that follows, not make it fail.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // both read and queued
    EXPECT_TRUE(recorder.Seen(kTagCtrl, PELLIX_EVENT_DATA).empty());
    recorder.OpenGate();

    ASSERT_EQ(recorder.WaitFor(kTagCtrl, PELLIX_EVENT_DATA, 2).size(), 2u);
    // Taken by tag and not by kind, to see the change and the two answers in one order: three
    // events, the change first.
    const std::vector<RecordedEvent> order = recorder.SeenOfTag(kTagCtrl);
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0].kind, static_cast<std::uint32_t>(PELLIX_EVENT_KEYBOARDS_CHANGED));
    EXPECT_EQ(order[1].data, first);
    EXPECT_EQ(order[2].data, second);

    // Once the lane has returned from its last callback, answers run on the reading thread
    // again, not the lane's. Until then one may still be queued behind it.
    bool onReadingThread = false;
    // `answers` is the total expected after each send. Two have arrived already, so the first pass
    // waits for the third, and the loop gives up after the tenth.
    for (std::size_t answers = 3; answers <= 10 && !onReadingThread; ++answers) {
        sim.SendToAll(kSimReport, kControl, first);
        ASSERT_EQ(recorder.WaitFor(kTagCtrl, PELLIX_EVENT_DATA, answers).size(), answers);
        // order[0] is the keyboard change, which ran on the lane; a different thread means the
        // answer did not go through it.
        onReadingThread = recorder.SeenOfTag(kTagCtrl).back().thread != order[0].thread;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_TRUE(onReadingThread);
}

TEST_F(SimBackend, WithoutTheSimulatorThereIsNoKeyboardUntilItStarts) {
    // A missing simulator does not make init fail; it counts as no keyboard, and writes return 0.
    ASSERT_GT(pellix_.init(0), 0);
    EXPECT_EQ(Count(), 0);
    EXPECT_EQ(WriteOne(Command(0x01)), 0);
    Register(ControlSelector(), kTagCtrl);

    FakeSimServer sim(socket_, 1);
    auto changes = EventRecorder::Instance().WaitFor(kTagCtrl, PELLIX_EVENT_KEYBOARDS_CHANGED, 1);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].count, 1u);
    EXPECT_EQ(Count(), 1);
}

TEST_F(SimBackend, TheSimulatorGoingAwayIsAnUnplug) {
    // Starts with two keyboards to show that losing the connection is told as one change straight
    // to 0, not as a step through 1. Held by pointer so that it can be destroyed in mid-test.
    auto sim = std::make_unique<FakeSimServer>(socket_, 2);
    ASSERT_GT(pellix_.init(0), 0);
    ASSERT_TRUE(CountBecomes(2));
    Register(ControlSelector(), kTagCtrl);

    sim.reset();
    auto changes = EventRecorder::Instance().WaitFor(kTagCtrl, PELLIX_EVENT_KEYBOARDS_CHANGED, 1);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].count, 0u);
    EXPECT_EQ(Count(), 0);
}

TEST_F(SimBackend, ADeletedReadGetsNothingMore) {
    FakeSimServer sim(socket_, 1);
    ASSERT_GT(pellix_.init(0), 0);
    ASSERT_TRUE(CountBecomes(1));
    std::uint32_t deleted = Register(ControlSelector(), kTagCtrl);
    // The consumer tag only tells the two reads apart in the recorder.
    Register(ControlSelector(), kTagCons);  // a second read of the control collection
    EXPECT_EQ(pellix_.deleteRequestFromUnitId(deleted), 1);
    // A number that is already deleted, like the number 0 below, matches no request and gives 0.
    EXPECT_EQ(pellix_.deleteRequestFromUnitId(deleted), 0);
    EXPECT_EQ(pellix_.deleteRequestFromUnitId(0), 0);

    sim.SendToAll(kSimReport, kControl, Command(0x03));
    // Both reads would get the one event, the older first.
    EXPECT_EQ(EventRecorder::Instance().WaitFor(kTagCons, PELLIX_EVENT_DATA, 1).size(), 1u);
    EXPECT_TRUE(EventRecorder::Instance().Seen(kTagCtrl, PELLIX_EVENT_DATA).empty());
}

// Atomic because a library thread writes it while the test thread reads it.
std::atomic<int> gEndFromCallback{0};

// Stores the result of end before recording the event, so a test that has waited for the event can
// read the result.
int CallEnd(RequestEvent* event) {
    gEndFromCallback = LoadedLibrary::Get().end();
    return RecordingCallback(event);
}

TEST_F(SimBackend, EndStopsEveryThreadAndIsRefusedInsideACallback) {
    FakeSimServer sim(socket_, 1);
    // Counted after the server is built, so that any threads it runs belong to the baseline and
    // only the library's are measured.
    std::size_t before = SimThreadCount();
    ASSERT_GT(pellix_.init(0), 0);
    ASSERT_TRUE(CountBecomes(1));
    EXPECT_GT(SimThreadCount(), before);
    Register(ControlSelector(), kTagCtrl, CallEnd);
    sim.SendToAll(kSimReport, kControl, Command(0x03));
    ASSERT_EQ(EventRecorder::Instance().WaitFor(kTagCtrl, PELLIX_EVENT_DATA, 1).size(), 1u);
    EXPECT_EQ(gEndFromCallback, PELLIX_ERROR_IN_CALLBACK);

    EXPECT_EQ(pellix_.end(), 1);
    // Compared at once, without polling: end must not return before its threads are gone.
    EXPECT_EQ(SimThreadCount(), before);
    // Ending is not an unplug.
    EXPECT_TRUE(EventRecorder::Instance().Seen(kTagCtrl, PELLIX_EVENT_KEYBOARDS_CHANGED).empty());
    // After end the count is an error, not 0, so a stopped library can be told from one without a
    // keyboard.
    EXPECT_EQ(Count(), PELLIX_ERROR_NOT_INITIALIZED);
    EXPECT_EQ(WriteOne(Command(0x01)), PELLIX_ERROR_NOT_INITIALIZED);

    // It starts again after End.
    ASSERT_GT(pellix_.init(0), 0);
    EXPECT_TRUE(CountBecomes(1));
}

}  // namespace
}  // namespace tessarin::testing
