/*
 * Feeds hand-made events to OnDeviceRequest and checks what comes out at the fake window, in the
 * device state or in the transfer slot. Consumer codes turn into timers and tray icons, a changed
 * keyboard count starts a presence worker, and control data fills the armed slot. Device state and
 * the installed events are global, so the fixture resets or removes them around each test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "device/binding/pellix_api.h"
#include "device/device_state.h"
#include "device/events/device_events.h"
#include "device/events/event_records.h"
#include "device/events/fake_main_window.h"
#include "device/events/message_codes.h"
#include "device/events/on_device_request.h"
#include "device/transport/transfer_slot.h"

namespace tessarin::testing {
namespace {

using namespace std::chrono_literals;

constexpr std::uint32_t kTagConsumer = 0x434F4E53;
constexpr std::uint32_t kTagControl = 0x4354524C;
constexpr std::uint32_t kTagBank = 0x004C4544;

// Events built byte by byte, with no device library: nothing here reaches a keyboard.
class EventRoutingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        InstallDeviceApi(nullptr);
        // The state is shared by the whole process; a count left by another test would change
        // which events have an effect.
        ResetDeviceState();
        window_.SetReady();
        InstallDeviceEvents(&events_);
    }
    void TearDown() override {
        // events_ is destroyed after this, so it must be stopped and no longer installed by then.
        events_.Stop();
        InstallDeviceEvents(nullptr);
    }

    // Hands the event to the callback and waits for what it started.
    void Deliver(EventRecords& records) {
        // The callback answers 1 for ignored events as well, so the result says nothing about
        // whether an event was used.
        EXPECT_EQ(OnDeviceRequest(records.event()), 1);
        events_.WaitForWorkers();
    }

    // Declared before events_, which refers to it: the window is built first and destroyed last.
    FakeMainWindow window_;
    DeviceEvents events_{window_};
};

TEST_F(EventRoutingTest, ConsumerCodesReachTheWindowAsTheirTableSays) {
    GetDeviceState().deviceCount = 1;
    // Gives the tray a remembered icon other than its initial 128, so that a return to it can be
    // told apart.
    window_.SetTrayIcon(kTrayIconRemembered, kIconKeyboard);
    window_.Settle();
    struct Case {
        std::uint16_t code;
        std::vector<WindowCall> calls;
        int shownIcon;
    };
    // The rows share one window and depend on their order: 0x1811 puts the indicator icon up,
    // 0x1810 takes it down, and the later rows expect the keyboard icon to stay.
    const Case cases[] = {
        {0x0401, {TimerCall(kTimerLightingChanged, 0)}, kIconKeyboard},
        {0x0402, {TimerCall(kTimerProfileChanged, 0)}, kIconKeyboard},
        {0x1811, {TrayIconCall(kTrayIconIndicator, kIconIndicator)}, kIconIndicator},
        {0x1810, {TrayIconCall(kTrayIconRemembered, 0)}, kIconKeyboard},
        {0x1801, {}, kIconKeyboard},
        {0x1803, {}, kIconKeyboard},
        {0x1804, {}, kIconKeyboard},
        {0x1812, {}, kIconKeyboard},
        {0x0000, {}, kIconKeyboard},
        {0xFFFF, {}, kIconKeyboard},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const std::size_t before = window_.Calls().size();
        EventRecords records = EventRecords::Consumer(c.code);
        Deliver(records);
        // The window takes what the code queued for it before this.
        window_.Settle();
        EXPECT_EQ(window_.CallsFrom(before), c.calls);
        EXPECT_EQ(window_.ShownIcon(), c.shownIcon);
    }
}

TEST_F(EventRoutingTest, MalformedAndForeignEventsAreIgnored) {
    GetDeviceState().deviceCount = 1;
    const std::size_t before = window_.Calls().size();
    // The bytes 0x11, 0x18 make the code 0x1811, which shows the indicator icon when it is
    // accepted, so a wrongly accepted data event would leave a tray call.
    EventRecords shortCode(PELLIX_EVENT_DATA, kTagConsumer, 1, {}, {0x11, 0x18});
    EventRecords noRecord(PELLIX_EVENT_DATA, kTagConsumer, 2, {0x11, 0x18}, {});
    EventRecords bankTag(PELLIX_EVENT_DATA, kTagBank, 2, {0x11, 0x18}, {0x11, 0x18});
    EventRecords unknownKind(7, kTagControl, 0, {}, {});
    // Zero differs from the stored count of 1, so only the tag keeps this change from counting as
    // a removal. For sameCount the tag is right and the equal count is the reason to ignore it.
    EventRecords consumerChange = EventRecords::KeyboardsChanged(kTagConsumer, 0);
    EventRecords bankChange = EventRecords::KeyboardsChanged(kTagBank, 0);
    EventRecords sameCount = EventRecords::KeyboardsChanged(kTagControl, 1);
    for (EventRecords* records : {&shortCode, &noRecord, &bankTag, &unknownKind, &consumerChange,
                                  &bankChange, &sameCount}) {
        Deliver(*records);
    }
    EXPECT_EQ(OnDeviceRequest(nullptr), 1);
    window_.Settle();
    EXPECT_EQ(window_.CallsFrom(before), std::vector<WindowCall>{});
    EXPECT_EQ(GetDeviceState().deviceCount, 1);
}

TEST_F(EventRoutingTest, AKeyboardsChangedEventStartsThePresenceWorkerWithItsCount) {
    GetDeviceState().deviceCount = 1;
    // A value other than -1, so that the removal's reset can be seen.
    GetDeviceState().activeProfile = 2;
    EventRecords gone = EventRecords::KeyboardsChanged(kTagControl, 0);
    Deliver(gone);
    window_.Settle();
    EXPECT_EQ(window_.Calls(),
              (std::vector<WindowCall>{SentCall(kMessageRemovalNotice, 0), HideCall(),
                                       TrayIconCall(0, kIconNoKeyboard)}));
    EXPECT_EQ(GetDeviceState().deviceCount, 0);
    EXPECT_EQ(GetDeviceState().activeProfile, -1);
}

TEST_F(EventRoutingTest, AControlAnswerLongerThanTheBufferIsCut) {
    std::vector<std::uint8_t> answer(80);
    for (std::size_t i = 0; i < answer.size(); ++i) {
        // The values run from 1 to 80, so none equals the 0xEE that fills the buffer.
        answer[i] = static_cast<std::uint8_t>(i + 1);
    }
    // The last 8 bytes lie outside the span given to the slot and show whether the copy runs past
    // it.
    std::vector<std::uint8_t> buffer(64 + 8, 0xEE);
    TransferSlot& slot = GetTransferSlot();
    // The slot is armed before the answer is delivered, and the generation ties the wait to this
    // arming.
    const TransferSlot::Generation generation =
        slot.Arm(std::span<std::uint8_t>(buffer.data(), 64));
    EventRecords records = EventRecords::Control(answer);
    EXPECT_EQ(OnDeviceRequest(records.event()), 1);
    const TransferSlot::Answer got = slot.WaitAndDisarm(generation, 10s);
    EXPECT_TRUE(got.arrived);
    // length counts the bytes kept and received the bytes the answer had: 64 of 80.
    EXPECT_EQ(got.length, 64u);
    EXPECT_EQ(got.received, 80u);
    EXPECT_TRUE(std::equal(buffer.begin(), buffer.begin() + 64, answer.begin()));
    // One byte too many would have put answer[64], which is 65, here.
    EXPECT_EQ(buffer[64], 0xEE);
}

TEST_F(EventRoutingTest, NothingReachesAWindowThatIsNoLongerInstalled) {
    // Only the installed pointer goes; events_ itself still lives. Code 0x0401 would otherwise set
    // the lighting timer.
    InstallDeviceEvents(nullptr);
    EventRecords records = EventRecords::Consumer(0x0401);
    EXPECT_EQ(OnDeviceRequest(records.event()), 1);
    window_.Settle();
    EXPECT_TRUE(window_.Calls().empty());
}

}  // namespace
}  // namespace tessarin::testing

namespace tessarin::testing {
namespace {

TEST(PresenceStopTest, AStopEndsAWorkerThatWaitsForTheWindow) {
    InstallDeviceApi(nullptr);
    ResetDeviceState();
    // A stored count of 1 makes the worker's 0 a removal. The window is never set ready, which
    // keeps the worker from going on to the tray icon.
    GetDeviceState().deviceCount = 1;
    FakeMainWindow window;
    DeviceEvents events(window);
    events.StartPresenceWorker(0);
    // Once the hide is recorded the removal is under way, so the stop meets a worker that has
    // begun.
    ASSERT_TRUE(window.WaitForCall(HideCall()));
    events.Stop();
    events.StartPresenceWorker(1);
    events.WaitForWorkers();
    window.Settle();
    EXPECT_EQ(window.Calls(),
              (std::vector<WindowCall>{SentCall(kMessageRemovalNotice, 0), HideCall()}));
    // The stopped worker did not store its count.
    EXPECT_EQ(GetDeviceState().deviceCount, 1);
}

}  // namespace
}  // namespace tessarin::testing
