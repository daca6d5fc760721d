#pragma once

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <vector>

#include "device/download/arrived_keyboard_test.h"
#include "device/download/download_profiles.h"
#include "model/profile/model_state.h"
#include "model/profile/profile_image.h"

namespace tessarin::testing {

using Bytes = std::vector<std::uint8_t>;

// A key of the keyboard's matrix, the model's entry for it, the record the keyboard must then
// hold, and the entry an export reads back from that record.
struct Binding {
    std::size_t layer;
    std::size_t position;
    std::uint16_t type;
    std::uint32_t parameter;
    Bytes record;
    std::uint16_t typeBack;
    std::uint32_t parameterBack;
};

// Positions of the keyboard's default table: 8 Esc, 9 grave, 17 '1', 18 Q, 19 A, 20 Z, 26 W,
// 27 S, 28 X, 34 E, 35 D, 36 C, 108 G1, 125 G18. The macros have ids 3, 7 and 9; they come
// back with ids 1, 2 and 3.
inline const std::vector<Binding> kBindings = {
    {0, 8, kActionKey, 0x01D, {0x02, 0x01, 0x01}, kActionKey, 0x01D},        // left Ctrl
    {0, 9, kActionKey, 0x01E, {0x02, 0x02, 0x04}, kActionKey, 0x01E},        // letter A
    {0, 17, kActionMacro, 7, {0x05, 0x01, 0x01}, kActionMacro, 2},           // second macro
    {0, 18, kActionMacro, 42, {0x05, 0x01, 0x00}, kActionMacro, 1},          // none: the first
    {0, 19, kActionMedia, 0, {0x03, 0x83, 0x01}, kActionMedia, 0},           // usage 0x183
    {0, 20, kActionDisabled, 0, {0x00, 0x00, 0x00}, kActionDisabled, 0},     //
    {0, 26, kActionLaunch, 0, {0x02, 0x02, 0x1A}, kActionDefault, 0},        // stays W
    {0, 27, kActionText, 0, {0x00, 0x00, 0x00}, kActionDisabled, 0},         //
    {0, 28, kActionStopMacro, 0, {0x05, 0x02, 0x00}, kActionStopMacro, 0},   //
    {0, 34, kActionFunction, 3, {0x05, 0x05, 0x03}, kActionFunction, 3},     //
    {0, 35, kActionKey, 0x171, {0x01, 0x01, 0x01}, kActionKey, 0x171},       // left button
    {0, 36, kActionKey, 0x162, {0x01, 0x05, 0xFF}, kActionKey, 0x162},       // wheel down
    {0, 108, kActionKey, 0x01E, {0x02, 0x02, 0x04}, kActionKey, 0x01E},      // G1 types A
    {1, 8, kActionKey, 0x02A, {0x02, 0x01, 0x02}, kActionKey, 0x02A},        // left Shift
    {1, 19, kActionMacro, 9, {0x05, 0x01, 0x02}, kActionMacro, 3},           //
    {2, 8, kActionMedia, 17, {0x03, 0x8A, 0x01}, kActionMedia, 17},          // usage 0x18A
    {2, 9, kActionDisabled, 0, {0x00, 0x00, 0x00}, kActionDisabled, 0},      //
    {2, 35, kActionKey, 0x173, {0x01, 0x01, 0x04}, kActionKey, 0x173},       // middle button
    {2, 125, kActionStopMacro, 0, {0x05, 0x02, 0x00}, kActionStopMacro, 0},  // G18
    {3, 8, kActionDisabled, 0, {}, kActionDefault, 0},  // layer 3 never goes to the keyboard
};

// Macro ids 3, 7, 9: "Go" looping twice with A pressed after 120 ms; "X" with left Shift
// pressed and released after 50 ms; an unnamed one looping three times without actions.
inline std::vector<MacroBlock> ThreeMacros() {
    return {MakeMacro(3, u"Go", 2, {{120, 0x01E, 0}}),
            MakeMacro(7, u"X", 1, {{0, 0x02A, 0}, {50, 0x02A, 1}}), MakeMacro(9, u"", 3, {})};
}

// Those macros in the keyboard's macro area, with names: 52 bytes.
inline const Bytes kThreeMacrosArea = {
    0xAA, 0x55, 52, 0, 3,    0,    1,    0,    0,    0,    0,    0,    0,   0,
    0,    0,                                                         // magic, size, count, names
    22,   0,    34, 0, 48,   0,                                      // record offsets
    1,    0,    2,  2, 0x0C, 0xA0, 0x02, 0x04, 'G',  0,    'o',  0,  // 12 × 10 ms, press A
    2,    0,    1,  1, 0x00, 0xA0, 0x01, 0x02, 0x05, 0x20, 0x01, 0x02, 'X', 0,  // Shift bit
    0,    0,    3,  0,
};

// The bindings and macros above in the model.
class BoundKeyboardTest : public ArrivedKeyboardTest {
  protected:
    void BindAll(const std::vector<MacroBlock>& macros) {
        for (const Binding& binding : kBindings) {
            Assign(binding.layer, binding.position, binding.type, binding.parameter);
        }
        // The launch and text entries carry strings the keyboard never sees.
        SetString(0, 26, u"/usr/bin/true");
        SetString(0, 27, u"typed text");
        std::scoped_lock lock(ModelLock());
        Model().macros = macros;
    }

    // The keyboard's default table with the records of one layer's bindings.
    Bytes ExpectedTable(std::size_t layer) const {
        Bytes table = keyboardDefaults_;
        for (const Binding& binding : kBindings) {
            if (binding.layer == layer) {
                std::copy(binding.record.begin(), binding.record.end(),
                          table.begin() + static_cast<std::ptrdiff_t>(3 * binding.position));
            }
        }
        return table;
    }

    // As the Apply command and the restore call it: under the model lock.
    int Download(bool allProfiles) {
        std::scoped_lock lock(ModelLock());
        return DownloadProfiles(allProfiles);
    }
};

}  // namespace tessarin::testing
