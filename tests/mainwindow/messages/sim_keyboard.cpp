/*
 * Starts the simulated keyboard, points the device library at it, binds the library and waits
 * until one device is counted. A step that fails returns early and leaves ready_ false, which is
 * how a test learns of it.
 */
#include "mainwindow/messages/sim_keyboard.h"

#include <chrono>
#include <cstdlib>
#include <thread>

#include "device/binding/device_library_binding.h"
#include "device/binding/pellix_api.h"
#include "device/device_state.h"
#include "device/events/on_device_request.h"
#include "device/transport/request_layer.h"
#include "support/scoped_app_paths.h"

namespace tessarin::testing {
namespace {

// Polls 2000 times with 5 ms between, so it gives up after at least 10 seconds.
bool WaitForOneKeyboard() {
    for (int i = 0; i < 2000; ++i) {
        if (GetDeviceCount() == 1) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

}  // namespace

SimKeyboard::SimKeyboard(std::vector<std::string> extra) {
    sim_.emplace(folder_ / "kbd.sock", std::move(extra));
    if (!sim_->ready()) {
        return;
    }
    ::setenv("TESSARIN_DEVICE", sim_->DeviceSelection().c_str(), 1);
    if (BindDeviceLibrary(BinFolder()) != BindResult::Bound) {
        return;
    }
    ResetRequestLayer();
    ResetDeviceState();
    RegisterControlRead(&OnDeviceRequest);
    ready_ = WaitForOneKeyboard();
}

SimKeyboard::~SimKeyboard() {
    // The constructor may have returned before binding, so the entry can be null here.
    if (DeviceApi().end != nullptr) {
        DeviceApi().end();
    }
    ResetDeviceState();
    ::unsetenv("TESSARIN_DEVICE");
}

}  // namespace tessarin::testing
