/*
 * Turns the keyboard's reported state into values the main window can draw and index with.
 */
#include "mainwindow/main_window/g_bank_looks.h"

#include "device/device_state.h"
#include "device/transport/request_layer.h"

namespace tessarin {
namespace {

// The views point at string literals, so the arrays GButtonTexts copies out stay valid for the
// whole run.
constexpr std::array<std::string_view, kGKeysPerBank> kBankATexts = {"A1", "A2", "A3", "A4", "A5",
                                                                     "",   "",   "",   ""};
constexpr std::array<std::string_view, kGKeysPerBank> kBankBTexts = {"B1", "B2", "B3", "B4", "B5",
                                                                     "",   "",   "",   ""};

}  // namespace

KeyBank CurrentKeyBank() {
    return (BankStatus()[1] & 1u) != 0 ? KeyBank::B : KeyBank::A;
}

int ActiveProfileOrFirst() {
    // The profile is loaded once, so the number checked is the number returned; -1 or
    // kProfileCount gives 0.
    const int profile = GetDeviceState().activeProfile.load();
    return profile >= 0 && profile < static_cast<int>(kProfileCount) ? profile : 0;
}

std::array<std::string_view, kGKeysPerBank> GButtonTexts(KeyBank bank) {
    return bank == KeyBank::B ? kBankBTexts : kBankATexts;
}

}  // namespace tessarin
