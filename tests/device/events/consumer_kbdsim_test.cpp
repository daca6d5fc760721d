/*
 * Gives the simulator commands through Ctl and checks what the resulting keyboard reports do to
 * the fake window, and for the bank also to the keyboard's own status. The reports arrive on
 * library threads, so each test waits for a recorded call before it compares lists.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "device/commands/device_status.h"
#include "device/events/device_events_kbdsim_test.h"
#include "device/events/message_codes.h"
#include "device/transport/request_layer.h"

namespace tessarin::testing {
namespace {

using ConsumerKbdsimTest = DeviceEventsKbdsimTest;

TEST_F(ConsumerKbdsimTest, TheBankKeyTogglesTheBankTwice) {
    Ctl("press bank");
    ASSERT_TRUE(window_.WaitForCall(BankCall(KeyBank::B)));
    EXPECT_EQ(BankStatus()[1], 0x03);
    EXPECT_TRUE(WaitForSimulatorBank(0x03));

    Ctl("press bank");
    // Waiting for the count is enough, since the next check compares both calls and their order.
    ASSERT_TRUE(
        window_.WaitFor([](const std::vector<WindowCall>& calls) { return calls.size() == 2; }));
    EXPECT_EQ(window_.Calls(),
              (std::vector<WindowCall>{BankCall(KeyBank::B), BankCall(KeyBank::A)}));
    EXPECT_EQ(BankStatus(), (std::array<std::uint8_t, 2>{0x05, 0x02}));
    EXPECT_TRUE(WaitForSimulatorBank(0x02));
}

TEST_F(ConsumerKbdsimTest, KeyboardCodesReachTheWindowInTheirOrder) {
    StartWithReadyWindow();
    // The start leaves calls of its own in the record; only those after this point are compared.
    const std::size_t before = window_.Calls().size();
    Ctl("indicator on");
    // The icon has to be checked before "indicator off" is sent, which brings the remembered
    // keyboard icon back.
    ASSERT_TRUE(window_.WaitForCall(TrayIconCall(kTrayIconIndicator, kIconIndicator)));
    EXPECT_EQ(window_.ShownIcon(), kIconIndicator);
    for (const char* command :
         {"indicator off", "code 0x1803", "press lighting", "press profile"}) {
        Ctl(command);
    }
    // The profile timer is the last call expected, and the window records in order, so the earlier
    // ones are in by then.
    ASSERT_TRUE(window_.WaitForCall(TimerCall(kTimerProfileChanged, 0)));
    EXPECT_EQ(
        window_.CallsFrom(before),
        (std::vector<WindowCall>{
            TrayIconCall(kTrayIconIndicator, kIconIndicator), TrayIconCall(kTrayIconRemembered, 0),
            TimerCall(kTimerLightingChanged, 0), TimerCall(kTimerProfileChanged, 0)}));
    EXPECT_EQ(window_.ShownIcon(), kIconKeyboard);
}

// The window's thread is inside a transfer while the library's consumer thread waits for it
// with the bank: the transfer's answer still arrives, and the bank follows once it is done.
TEST_F(ConsumerKbdsimTest, AWindowThreadInATransferGetsItsAnswerWhileABankWaitsForIt) {
    int result = 0;
    DeviceStatus status;
    window_.RunOnWindowThread([&] {
        Ctl("press bank");
        // A failed ASSERT leaves only the lambda; result then stays 0 and the check after it fails
        // too.
        ASSERT_TRUE(window_.WaitForQueuedCall());
        result = ReadDeviceStatus(status);
        // The bank call sits in the queue behind this lambda, so it cannot be recorded until the
        // lambda returns.
        EXPECT_TRUE(window_.Calls().empty());
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(status.macroUnits, 32);
    ASSERT_TRUE(window_.WaitForCall(BankCall(KeyBank::B)));
    EXPECT_TRUE(WaitForSimulatorBank(0x03));
}

}  // namespace
}  // namespace tessarin::testing
