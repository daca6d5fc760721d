/*
 * Connects a DeviceEvents object and the fake window to the library's reads for each test, and
 * takes them apart again. The events object has to exist before it is installed, and is stopped
 * before it is uninstalled and the base fixture goes down.
 */
#include "device/events/device_events_kbdsim_test.h"

#include <chrono>
#include <thread>

#include "device/device_state.h"
#include "device/download/default_key_table.h"
#include "device/events/on_device_request.h"
#include "device/transport/request_layer.h"

namespace tessarin::testing {

void DeviceEventsKbdsimTest::SetUp() {
    KbdsimKeyboardTest::SetUp();
    // A fatal failure in the base SetUp returns only from that function, so it is asked for here.
    if (HasFatalFailure()) {
        return;
    }
    ResetDefaultKeyTable();
    events_.emplace(window_);
    InstallDeviceEvents(&*events_);
    RegisterConsumerRead(&OnDeviceRequest);
    RegisterControlRead(&OnDeviceRequest);
}

void DeviceEventsKbdsimTest::TearDown() {
    // Empty when SetUp returned early.
    if (events_) {
        events_->Stop();
    }
    InstallDeviceEvents(nullptr);
    KbdsimKeyboardTest::TearDown();
}

int DeviceEventsKbdsimTest::SimulatorBank() {
    const std::string json = Ctl("stats");
    const std::string field = "\"bank\":";
    const std::size_t at = json.find(field);
    if (at == std::string::npos || json.compare(at + field.size(), 4, "null") == 0) {
        return -1;
    }
    // stoi stops at the first character that is no digit, so "bank":3, gives 3.
    return std::stoi(json.substr(at + field.size()));
}

bool DeviceEventsKbdsimTest::WaitForSimulatorBank(int bank) {
    // The pauses alone add up to about 10 s before this gives up.
    for (int i = 0; i < 1000; ++i) {
        if (SimulatorBank() == bank) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

void DeviceEventsKbdsimTest::StartWithReadyWindow() {
    window_.SetReady();
    events_->StartWithConnectedKeyboards();
    events_->WaitForWorkers();
    window_.Settle();
    ASSERT_EQ(GetDeviceState().deviceCount, 1);
}

}  // namespace tessarin::testing
