#pragma once

namespace tessarin {

// Which of its surfaces an image button is drawn from.
enum class ButtonLook { Normal, Over, Pressed, Disabled, Checked, ModeOff, ModeOn };

struct ButtonFlags {
    bool enabled = true;
    bool modeFlag = false;
    int modeValue = 0;
    bool pressed = false;
    bool hover = false;
    bool checked = false;
};

// The first that holds: disabled; mode (on when the mode value is not 0); pressed; pointer
// over; checked; otherwise normal.
ButtonLook ChooseButtonLook(const ButtonFlags& flags);

}  // namespace tessarin
