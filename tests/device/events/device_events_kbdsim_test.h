#pragma once

#include <optional>
#include <string>

#include "device/events/device_events.h"
#include "device/events/fake_main_window.h"
#include "device/transport/kbdsim_keyboard_test.h"
#include "support/scoped_app_paths.h"

namespace tessarin::testing {

// The device events of a window (the fake) wired to the real library and a virtual keyboard
// that is plugged in: OnDeviceRequest holds the 'CONS' and 'CTRL' reads.
class DeviceEventsKbdsimTest : public KbdsimKeyboardTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // The simulator's last bank status byte 1; -1 before any.
    int SimulatorBank();
    bool WaitForSimulatorBank(int bank);

    // The keyboard found at start handled, with the window ready: icon 141, deviceCount 1.
    void StartWithReadyWindow();

    ScopedAppPaths paths_;
    FakeMainWindow window_;
    std::optional<DeviceEvents> events_;
};

}  // namespace tessarin::testing
