// The transport's rules against the virtual keyboard, through the real library.
#include <gtest/gtest.h>

#include "device/commands/device_status.h"
#include "device/transport/device_report.h"
#include "device/transport/kbdsim_keyboard_test.h"
#include "device/transport/request_layer.h"
#include "device/transport/send_and_wait.h"
#include "device/transport/transfer_result.h"

namespace tessarin::testing {
namespace {

using TransportOnKbdsim = KbdsimKeyboardTest;

// A ctl command that makes the simulator misbehave, and the transfer's expected outcome under it.
struct KbdsimFaultCase {
    const char* fault;
    int result;
    long long reports;
    std::size_t received;
    std::uint8_t status;
};

// The number in a fault is how many answers it spoils. After "status-fe 2" the third answer is
// normal, so 3 reports end with status 0x00, while "status-ff 3" spoils the last attempt too and
// its 0xFF stays in the answer.
TEST_F(TransportOnKbdsim, FaultsOfTheKeyboard) {
    const KbdsimFaultCase cases[] = {
        {"fault echo 3", kResultNoAnswer, 3, 0, 0},
        {"fault status-fe 2", kResultSuccess, 3, 64, 0x00},
        {"fault status-ff 3", kResultSuccess, 3, 64, 0xFF},
        {"fault long 1", kResultSuccess, 1, 64, 0x00},
        {"fault drop 3", kResultNoAnswer, 3, 0, 0},
    };
    for (const KbdsimFaultCase& c : cases) {
        SCOPED_TRACE(c.fault);
        // Removes what an earlier case may have left unused.
        Ctl("fault clear");
        Ctl(c.fault);
        // The counter runs on across the cases, so the difference is compared.
        const long long before = Stat("reports");
        DeviceReport answer{};
        std::size_t received = 0;
        EXPECT_EQ(SendAndWait(BuildRequest(3, 48, 0), answer, received), c.result);
        EXPECT_EQ(Stat("reports") - before, c.reports);
        EXPECT_EQ(received, c.received);
        if (received > 0) {
            EXPECT_EQ(answer[3], 3);
            EXPECT_EQ(answer[7], c.status);
            if (c.status == 0) {
                // The data starts at byte 8, and its offset 8 holds the low byte of the version.
                EXPECT_EQ(answer[8 + 8], 0x07);  // firmware version 0x0107
            }
        }
    }
}

// Three wrong echoes use up the three attempts of the first read, which must leave 0xBEEF in
// place. The second read then finds the fault spent and fills in the version.
TEST_F(TransportOnKbdsim, WrongEchoLeavesTheDestinationAlone) {
    Ctl("fault echo 3");
    DeviceStatus status;
    status.firmwareVersion = 0xBEEF;
    EXPECT_EQ(ReadDeviceStatus(status), kResultNoAnswer);
    EXPECT_EQ(status.firmwareVersion, 0xBEEF);
    EXPECT_EQ(ReadDeviceStatus(status), kResultSuccess);
    EXPECT_EQ(status.firmwareVersion, 0x0107);
}

TEST_F(TransportOnKbdsim, NoKeyboardMeansNothingIsSent) {
    Ctl("unplug");
    const long long before = Stat("reports");
    DeviceReport answer{};
    std::size_t received = 0;
    // Unplugging reaches the library by another connection; sending before the count drops could
    // still find a keyboard.
    ASSERT_TRUE(WaitForDeviceCount(0));
    EXPECT_EQ(SendAndWait(BuildRequest(3, 48, 0), answer, received), kResultNoKeyboard);
    EXPECT_EQ(Stat("reports"), before);
    Ctl("plug");
    EXPECT_TRUE(WaitForDeviceCount(1));
}

int BankCallback(RequestEvent*) {
    return 1;
}

TEST_F(TransportOnKbdsim, BankStatusReachesTheKeyboard) {
    SendBankStatus(&BankCallback);
    // Waiting here keeps the second status from replacing 0x02 before it has been seen.
    EXPECT_TRUE(WaitForStat("bank", 0x02));
    FlipSelectedBank();
    SendBankStatus(&BankCallback);
    EXPECT_TRUE(WaitForStat("bank", 0x03));
}

}  // namespace
}  // namespace tessarin::testing
