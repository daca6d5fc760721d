#pragma once

#include "mainwindow/key_picture/lighting_click_port.h"

namespace tessarin {

// The lighting view of a program without the lighting panel's pattern editing: always off,
// so every key click opens the key dialog.
class LightingViewOff : public LightingClickPort {
  public:
    bool LightingViewOn() const override { return false; }
    void LightingClick(int) override {}
};

}  // namespace tessarin
