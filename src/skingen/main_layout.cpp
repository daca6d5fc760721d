/*
 * Builds the control list of the main window by chaining the keyboard picture, three tables and a
 * computed grid.
 */
#include "skingen/main_layout.h"

#include "skingen/keyboard_layout.h"
#include "skingen/main_controls.h"

namespace tessarin::skingen {

ControlList MainControls() {
    ControlList controls = KeyboardControls();
    AppendControls(controls, kMainButtons);
    AppendControls(controls, kFlipArrows);
    AppendControls(controls, kLightingControls);
    // The grid fills row by row: index kUnofferedColumns gives column 0 of the second row.
    int index = 0;
    for (std::string_view key : kUnofferedLightingKeys) {
        const Box box{kUnofferedFirstCell.x + (index % kUnofferedColumns) * kUnofferedPitchX,
                      kUnofferedFirstCell.y + (index / kUnofferedColumns) * kUnofferedPitchY,
                      kUnofferedFirstCell.w, kUnofferedFirstCell.h};
        controls.push_back({std::string(key), box, Look::None, Glyph::None, {}});
        ++index;
    }
    return controls;
}

}  // namespace tessarin::skingen
