/*
 * Takes the first flag that applies, so the order of the tests is the priority: a button in mode
 * keeps its mode look even while pressed.
 */
#include "presentation/skin/button_look.h"

namespace tessarin {

ButtonLook ChooseButtonLook(const ButtonFlags& flags) {
    if (!flags.enabled) {
        return ButtonLook::Disabled;
    }
    if (flags.modeFlag) {
        return flags.modeValue != 0 ? ButtonLook::ModeOn : ButtonLook::ModeOff;
    }
    if (flags.pressed) {
        return ButtonLook::Pressed;
    }
    if (flags.hover) {
        return ButtonLook::Over;
    }
    return flags.checked ? ButtonLook::Checked : ButtonLook::Normal;
}

}  // namespace tessarin
