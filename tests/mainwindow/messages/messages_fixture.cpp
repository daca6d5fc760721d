/*
 * Sets up the shared fixture: callbacks become counters or an entry in the view's list, device
 * state is reset, and message boxes are recorded and answered with Ok.
 */
#include "mainwindow/messages/messages_fixture.h"

#include "device/device_state.h"

namespace tessarin::testing {

MessagesTest::MessagesTest()
    : messages_({
          .view = view_,
          .target = target_,
          .tray = tray_,
          .trayView = trayView_,
          .about = about_,
          .checkFirmware = [this] { ++firmwareChecks_; },
          .releaseInstance = [this] { view_.calls.push_back("release instance"); },
          .endRun = [this] { ++runsEnded_; },
          .whenReady = [this] { ++readyCalls_; },
      }) {
    ResetDeviceState();
    messages_.Attach();
    SetMessageBoxPresenter([this](const MessageBoxRequest& request) {
        boxes_.push_back(request);
        return MessageAnswer::Ok;
    });
}

MessagesTest::~MessagesTest() {
    // The presenter holds a pointer to this fixture, so it must be removed before the fixture is
    // gone.
    SetMessageBoxPresenter(nullptr);
    ResetDeviceState();
}

}  // namespace tessarin::testing
