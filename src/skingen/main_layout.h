#pragma once

#include "skingen/placed_control.h"

namespace tessarin::skingen {

// Every control of the main window with its skin key: the keyboard picture, the buttons, the
// flip arrows, the lighting panel and the unoffered lighting controls.
ControlList MainControls();

}  // namespace tessarin::skingen
