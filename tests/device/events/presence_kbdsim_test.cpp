/*
 * Plugs and unplugs the virtual keyboard and checks the presence workers' window calls, the device
 * state and the default key table. An arrival sends the firmware check, reads the keyboard, sends
 * the profile refresh and sets the keyboard icon; a removal sends its notice, hides the window and
 * sets the other icon. Since workers and the window have separate threads, tests call
 * WaitForWorkers and then Settle before they compare. The last test learns the keyboard without a
 * window and collects messages in a sink.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "common/message_sink.h"
#include "device/commands/active_profile.h"
#include "device/commands/device_status.h"
#include "device/device_state.h"
#include "device/download/default_key_table.h"
#include "device/events/device_events_kbdsim_test.h"
#include "device/events/keyboard_arrival.h"
#include "device/events/message_codes.h"
#include "device/transport/transfer_timing.h"

namespace tessarin::testing {
namespace {

using namespace std::chrono_literals;
using PresenceKbdsimTest = DeviceEventsKbdsimTest;

// The simulator's default key table carries the G keys at positions 108 to 125; the table the
// program starts with has none there.
constexpr DeviceKeyRecord kSimulatorG1{6, 0xA2, 1};
constexpr std::size_t kG1Position = 108;
// 4096: the 32 macro units that the simulator's status reports, times 128.
constexpr std::int32_t kSimulatorMacroCapacity = 32 * 128;

const WindowCall kFirmwareCheck = SentCall(kMessageShowOrCheck, kCodeRevision);
const WindowCall kProfileRefresh = SentCall(kMessageProfileRefresh, kCodeProfile);
const WindowCall kRemovalNotice = SentCall(kMessageRemovalNotice, 0);
const WindowCall kShowRequest = PostedCall(kMessageShowOrCheck, kCodeOpen);
const WindowCall kTableFailure = BoxCall("MAIN_DEFAULT_MATRIX_PROMPT");

TEST_F(PresenceKbdsimTest, AKeyboardPresentAtStartIsReadAndOpensTheWindowOnceReady) {
    events_->StartWithConnectedKeyboards();
    // The refresh is the last call before the worker starts to wait for the window, so the reads
    // are over by now.
    ASSERT_TRUE(window_.WaitForCall(kProfileRefresh));
    // Until the window is ready the worker waits: no icon, no show request yet.
    EXPECT_EQ(window_.Calls(), (std::vector<WindowCall>{kFirmwareCheck, kProfileRefresh}));
    EXPECT_EQ(Stat("15"), 7);
    EXPECT_EQ(Stat("3"), 1);
    EXPECT_EQ(CurrentDefaultKeyTable()[kG1Position], kSimulatorG1);
    EXPECT_EQ(GetDeviceState().macroCapacity, kSimulatorMacroCapacity);
    // The count is stored only after the wait for the window, hence still 0 here and 1 at the end.
    EXPECT_EQ(GetDeviceState().deviceCount, 0);

    window_.SetReady();
    events_->WaitForWorkers();
    window_.Settle();
    // The first two calls are the firmware check and the refresh compared above.
    EXPECT_EQ(window_.CallsFrom(2),
              (std::vector<WindowCall>{TrayIconCall(0, kIconKeyboard), kShowRequest}));
    EXPECT_EQ(window_.ShownIcon(), kIconKeyboard);
    EXPECT_EQ(GetDeviceState().deviceCount, 1);
    // The automatic opening is used up, so a later arrival posts no show request.
    EXPECT_EQ(GetDeviceState().noAutoOpen, 1);
}

TEST_F(PresenceKbdsimTest, UnpluggedAndPluggedAgainTheWindowStaysHidden) {
    StartWithReadyWindow();
    // The start leaves this to the test; a 2 makes the reset to -1 on removal visible.
    GetDeviceState().activeProfile = 2;
    const std::size_t before = window_.Calls().size();

    Ctl("unplug");
    // The removal is let through before the keyboard returns, so that the two changes do not
    // overlap.
    ASSERT_TRUE(window_.WaitForCall(TrayIconCall(0, kIconNoKeyboard)));
    EXPECT_EQ(GetDeviceState().activeProfile, -1);
    Ctl("plug");
    // Three calls from the removal and three from the arrival.
    ASSERT_TRUE(window_.WaitFor(
        [&](const std::vector<WindowCall>& calls) { return calls.size() >= before + 6; }));
    events_->WaitForWorkers();
    window_.Settle();
    EXPECT_EQ(
        window_.CallsFrom(before),
        (std::vector<WindowCall>{kRemovalNotice, HideCall(), TrayIconCall(0, kIconNoKeyboard),
                                 kFirmwareCheck, kProfileRefresh, TrayIconCall(0, kIconKeyboard)}));
    EXPECT_EQ(window_.ShownIcon(), kIconKeyboard);
    EXPECT_EQ(GetDeviceState().deviceCount, 1);
}

TEST_F(PresenceKbdsimTest, NoKeyboardAtStartSpendsTheAutoOpen) {
    Ctl("unplug");
    // The start must find no keyboard, so the removal has to be known first.
    ASSERT_TRUE(WaitForDeviceCount(0));
    window_.SetReady();
    events_->StartWithConnectedKeyboards();
    events_->WaitForWorkers();
    EXPECT_EQ(GetDeviceState().noAutoOpen, 1);
    Ctl("plug");
    ASSERT_TRUE(window_.WaitForCall(TrayIconCall(0, kIconKeyboard)));
    events_->WaitForWorkers();
    window_.Settle();
    // No show request at the end, although this is the first arrival: the start without a keyboard
    // already set noAutoOpen.
    EXPECT_EQ(window_.Calls(), (std::vector<WindowCall>{kFirmwareCheck, kProfileRefresh,
                                                        TrayIconCall(0, kIconKeyboard)}));
}

TEST_F(PresenceKbdsimTest, ReadsThatFailKeepTheTableAndTheCapacityAndTellTheTable) {
    // Differs from the 4096 a successful read would store, so an overwritten capacity would show.
    GetDeviceState().macroCapacity = 1234;
    // Three 0xFF answers end the table's first chunk, three more the status read.
    Ctl("fault status-ff 6");
    window_.SetReady();
    events_->StartWithConnectedKeyboards();
    events_->WaitForWorkers();
    window_.Settle();
    // The failed table read adds one message box between the firmware check and the refresh; the
    // icon and the show request follow as usual.
    EXPECT_EQ(window_.Calls(),
              (std::vector<WindowCall>{kFirmwareCheck, kTableFailure, kProfileRefresh,
                                       TrayIconCall(0, kIconKeyboard), kShowRequest}));
    EXPECT_EQ(CurrentDefaultKeyTable(), StartupDefaultKeyTable());
    EXPECT_EQ(GetDeviceState().macroCapacity, 1234);
}

// The burst's calls, worker by worker: each presence worker leaves one unbroken block, and
// arrivals and removals take turns since a worker with the stored count does nothing.
void ExpectWholeAlternatingBlocks(const std::vector<WindowCall>& calls, bool arrivalFirst) {
    const std::vector<WindowCall> removal{kRemovalNotice, HideCall(),
                                          TrayIconCall(0, kIconNoKeyboard)};
    std::size_t at = 0;
    bool arrival = arrivalFirst;
    int blocks = 0;
    while (at < calls.size()) {
        std::vector<WindowCall> block = removal;
        if (arrival) {
            // The second call tells the two kinds of arrival apart: a message box there means the
            // table read failed, and the block has four calls instead of three.
            const bool told = at + 1 < calls.size() && calls[at + 1] == kTableFailure;
            block = told ? std::vector<WindowCall>{kFirmwareCheck, kTableFailure, kProfileRefresh,
                                                   TrayIconCall(0, kIconKeyboard)}
                         : std::vector<WindowCall>{kFirmwareCheck, kProfileRefresh,
                                                   TrayIconCall(0, kIconKeyboard)};
        }
        // Checked first because the iterators below would otherwise run past the end of calls.
        ASSERT_LE(at + block.size(), calls.size()) << "block " << blocks << " cut short";
        ASSERT_EQ(
            std::vector<WindowCall>(calls.begin() + static_cast<std::ptrdiff_t>(at),
                                    calls.begin() + static_cast<std::ptrdiff_t>(at + block.size())),
            block)
            << "block " << blocks;
        at += block.size();
        arrival = !arrival;
        ++blocks;
    }
    // The flag flips after each block, so false means an arrival came last. With no calls it still
    // holds arrivalFirst, so an empty list passes when that is false.
    EXPECT_FALSE(arrival) << "the last block is not an arrival";
}

TEST_F(PresenceKbdsimTest, ABurstOfChangesRunsOneWorkerAtATimeAndEndsRight) {
    // Reads may hit a keyboard that has just been unplugged; the short timeout and pause keep
    // those from drawing out the 200 changes.
    SetTransferTiming({.answerTimeout = 100ms, .retryPause = 1ms});
    StartWithReadyWindow();
    const std::size_t before = window_.Calls().size();
    for (int i = 0; i < 100; ++i) {
        Ctl("unplug");
        Ctl("plug");
    }
    // The library hands the changes and the answers over in the order they came on one lane,
    // so once an answer is back every change has queued its worker.
    DeviceStatus status;
    ASSERT_EQ(ReadDeviceStatus(status), 1);
    // The queued workers finish first, then the window takes the calls they left, so the list is
    // complete when it is copied.
    events_->WaitForWorkers();
    window_.Settle();
    const std::vector<WindowCall> calls = window_.CallsFrom(before);
    // The keyboard was present before the burst, so the first change with an effect is a removal.
    ExpectWholeAlternatingBlocks(calls, false);
    EXPECT_EQ(GetDeviceState().deviceCount, 1);
    EXPECT_EQ(window_.ShownIcon(), kIconKeyboard);
}

class RecordingSink : public MessageSink {
  public:
    MessageAnswer Show(const Message& message) override {
        keys.emplace_back(message.key);
        return MessageAnswer::Ok;
    }
    std::vector<std::string> keys;
};

TEST_F(PresenceKbdsimTest, WithoutAWindowTheKeyboardIsLearntTheSameWay) {
    RecordingSink sink;
    // The sink is a local object, so it has to be taken out again before the test returns.
    SetMessageSink(&sink);
    // The profile is set on the keyboard and then cleared from the program's state, so the 2
    // expected below can only come from reading it back.
    ASSERT_EQ(SetActiveProfile(2), 1);
    ResetDeviceState();

    const ArrivalReading reading = LearnKeyboardWithoutWindow();
    EXPECT_EQ(reading.defaultTableResult, 1);
    EXPECT_EQ(reading.statusResult, 1);
    EXPECT_EQ(GetDeviceState().activeProfile, 2);
    EXPECT_EQ(GetDeviceState().macroCapacity, kSimulatorMacroCapacity);
    EXPECT_EQ(CurrentDefaultKeyTable()[kG1Position], kSimulatorG1);
    EXPECT_TRUE(sink.keys.empty());

    // Back to the startup table, so the check below can tell that the failed read left it alone.
    ResetDefaultKeyTable();
    // Three bad answers are just what the table's first chunk uses up, so none are left for the
    // status read.
    Ctl("fault status-ff 3");
    EXPECT_EQ(LearnKeyboardWithoutWindow().defaultTableResult, -102);
    EXPECT_EQ(sink.keys, std::vector<std::string>{"MAIN_DEFAULT_MATRIX_PROMPT"});
    EXPECT_EQ(CurrentDefaultKeyTable(), StartupDefaultKeyTable());

    // A keyboard that is gone is not asked to be reconnected.
    Ctl("unplug");
    ASSERT_TRUE(WaitForDeviceCount(0));
    // The result is 0 instead of an error code, and the sink still holds only the one message from
    // before.
    EXPECT_EQ(LearnKeyboardWithoutWindow().defaultTableResult, 0);
    EXPECT_EQ(sink.keys.size(), 1u);
    SetMessageSink(nullptr);
    window_.Settle();
    EXPECT_TRUE(window_.Calls().empty());
}

}  // namespace
}  // namespace tessarin::testing
