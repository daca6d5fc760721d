/*
 * Checks the macro memory meter against the encoder itself: the expected size is found by growing
 * a buffer until EncodeMacroArea accepts it, and the meter's text must name the same number. One
 * test changes the device state before each opening to bring up the different wordings, and the
 * other adds actions in an open dialog and compares with a copy of the macros filled in by hand.
 */
#include <vector>

#include "device/device_state.h"
#include "editors/action_list/macro_action_list.h"
#include "editors/key_dialog/composite_controls.h"
#include "key_dialog_fixture.h"
#include "model/macro_area/macro_area.h"
#include "presentation/skin/color_static.h"

namespace tessarin::testing {
namespace {

using namespace composite;

// The smallest area the keyboard's macro encoder fills with the macros in the form.
std::size_t EncodedSize(const std::vector<MacroBlock>& macros, bool withNames) {
    std::size_t size = kMacroAreaHeaderSize;
    std::vector<std::uint8_t> area(size);
    // Growing by one byte at a time makes the first success the smallest size that fits. The loop
    // has no other exit, so the macros passed in must be ones the encoder can accept.
    while (!EncodeMacroArea(macros, area, withNames)) {
        area.resize(++size);
    }
    return size;
}

class MacroMeterTest : public KeyDialogTest {
  protected:
    ColorStatic& Meter() { return *static_cast<ColorStatic*>(dialog().Control(kMemoryMeter)); }
    std::string MeterText() { return Meter().text().toStdString(); }
};

TEST_F(MacroMeterTest, TheMeterCountsTheBytesTheEncoderWrites) {
    StoreMacro(1, u"A rather long macro name for the meter", 30);
    StoreMacro(2, u"Second", 12);
    const std::vector<MacroBlock> macros = StoredMacros();
    const std::size_t withNames = EncodedSize(macros, true);
    const std::size_t withoutNames = EncodedSize(macros, false);
    // The third case needs a capacity that is too small with names and large enough without them,
    // so the two sizes must differ.
    ASSERT_LT(withoutNames, withNames);

    struct Case {
        int capacity;  // 0: no keyboard
        std::string text;
        bool red;
    };
    const std::string n = std::to_string(withNames);
    const std::string w = std::to_string(withoutNames);
    // Sizes of 100 and 140, for example, would give 120.
    const int between = static_cast<int>(withoutNames + withNames) / 2;
    const Case cases[] = {
        {0, "Macro memory: " + n + " bytes", false},
        {4096, "Macro memory: " + n + " of 4096 bytes", false},
        {between,
         "Macro memory: " + w + " of " + std::to_string(between) + " bytes (without macro names)",
         false},
        {static_cast<int>(withoutNames) - 1,
         "Macro memory: " + w + " of " + std::to_string(withoutNames - 1) +
             " bytes, too large for the keyboard even without names",
         true},
    };
    for (const Case& c : cases) {
        // The device state is set before the dialog opens, and a capacity of 0 also removes the
        // keyboard.
        GetDeviceState().deviceCount = c.capacity > 0 ? 1 : 0;
        GetDeviceState().macroCapacity = c.capacity;
        Open(kAButton);
        Click(kTabMacro);
        EXPECT_TRUE(Meter().isVisible());
        EXPECT_EQ(MeterText(), c.text);
        // Any colour other than this grey counts as the warning, so the exact red is not fixed
        // here.
        EXPECT_EQ(Meter().TextColour() != QColor(228, 228, 228), c.red) << c.capacity;
        Click(kCancel);
    }
}

TEST_F(MacroMeterTest, TheMeterFollowsTheActionsBeingEdited) {
    Open(kAButton);
    Click(kTabMacro);
    Click(kMacroAdd);
    const std::string empty = MeterText();
    for (int i = 0; i < 4; ++i) {
        dialog().ActionList().AddAction({.delay = 0, .keyId = 0x1E, .release = 0},
                                        {.enableApply = true});
    }
    EXPECT_NE(MeterText(), empty);
    std::vector<MacroBlock> expected(dialog().Macros().Blocks().begin(),
                                     dialog().Macros().Blocks().end());
    // The actions are written into the copy by hand, so the expected size does not depend on
    // whether the working block already holds them.
    expected[0].actionCount = 4;
    for (int i = 0; i < 4; ++i) {
        expected[0].actions[i] = {.delay = 0, .keyId = 0x1E, .release = 0};
    }
    EXPECT_EQ(MeterText(),
              "Macro memory: " + std::to_string(EncodedSize(expected, true)) + " bytes");
}

}  // namespace
}  // namespace tessarin::testing
