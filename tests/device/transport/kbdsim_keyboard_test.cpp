/*
 * Brings the transport up against a simulator process for one test and takes it down afterwards.
 * SetUp selects the simulator through TESSARIN_DEVICE before binding, clears the transport's state
 * and then registers the control read, whose callback hands answers to DeliverControlAnswer. The
 * wait functions poll, because a change in the simulator and its arrival here are not synchronous.
 */
#include "device/transport/kbdsim_keyboard_test.h"

#include <chrono>
#include <cstdlib>
#include <thread>

#include "device/binding/device_library_binding.h"
#include "device/binding/pellix_api.h"
#include "device/device_state.h"
#include "device/transport/request_layer.h"
#include "device/transport/request_tag.h"
#include "device/transport/send_and_wait.h"
#include "device/transport/transfer_timing.h"
#include "support/scoped_app_paths.h"

namespace tessarin::testing {
namespace {

using namespace std::chrono_literals;

// The kind is checked before info is read, and events with another tag are ignored.
int ForwardControlAnswers(RequestEvent* event) {
    if (event->kind == PELLIX_EVENT_DATA && event->info->tag == kTagControl) {
        DeliverControlAnswer(event->info->data, event->info->count);
    }
    return 1;
}

}  // namespace

void KbdsimKeyboardTest::SetUp() {
    sim_.emplace(folder_ / "kbd.sock", ServeArguments());
    ASSERT_TRUE(sim_->ready()) << "the simulator did not start";
    ::setenv("TESSARIN_DEVICE", sim_->DeviceSelection().c_str(), 1);
    ASSERT_EQ(BindDeviceLibrary(BinFolder()), BindResult::Bound);
    // Must come before the registration below, since a reset forgets the cell of a read already
    // registered.
    ResetRequestLayer();
    ResetDeviceState();
    SetTransferTiming({});
    RegisterControlRead(&ForwardControlAnswers);
    ASSERT_EQ(GetDeviceCount(), 1);
}

void KbdsimKeyboardTest::TearDown() {
    // Init reads TESSARIN_DEVICE again at the next test's binding.
    if (DeviceApi().end != nullptr) {
        DeviceApi().end();
    }
    ::unsetenv("TESSARIN_DEVICE");
}

bool KbdsimKeyboardTest::WaitForStat(const std::string& key, long long value) {
    // 1000 pauses of 10 ms make 10 s, plus the time the queries take.
    for (int i = 0; i < 1000; ++i) {
        if (Stat(key) == value) {
            return true;
        }
        std::this_thread::sleep_for(10ms);
    }
    return false;
}

bool KbdsimKeyboardTest::WaitForDeviceCount(int count) {
    for (int i = 0; i < 2000; ++i) {
        if (GetDeviceCount() == count) {
            return true;
        }
        std::this_thread::sleep_for(5ms);
    }
    return false;
}

}  // namespace tessarin::testing
