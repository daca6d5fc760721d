/*
 * Runs transport tests against an in-process fake with short waits. Setup clears the fake,
 * installs its function table and resets the request layer and device state, so that no test
 * inherits them from another.
 */
#pragma once

#include <gtest/gtest.h>

#include <chrono>

#include "device/device_state.h"
#include "device/transport/fake_pellix.h"
#include "device/transport/request_layer.h"
#include "device/transport/transfer_timing.h"

namespace tessarin::testing {

using namespace std::chrono_literals;

// Short waits, so that lost answers cost milliseconds.
inline constexpr TransferTiming kShortTiming{
    .answerTimeout = 60ms, .retryPause = 10ms, .busyBackOff = 40ms, .sessionEndPause = 10ms};

// The transport over the in-process fake library.
class FakeLibraryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fake().Reset();
        InstallDeviceApi(&FakePellix::Api());
        ResetRequestLayer();
        ResetDeviceState();
        SetTransferTiming(kShortTiming);
    }

    void TearDown() override {
        // Answers still queued must be delivered before the function table is taken away.
        fake().Drain();
        InstallDeviceApi(nullptr);
        SetTransferTiming({});
    }

    static FakePellix& fake() { return FakePellix::Instance(); }
};

}  // namespace tessarin::testing
