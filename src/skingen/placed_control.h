#pragma once

#include <string>
#include <vector>

#include "skingen/geometry.h"

namespace tessarin::skingen {

// A control of a dialog as the generator writes and draws it.
struct PlacedControl {
    std::string key;
    Box box;
    Look look = Look::None;
    Glyph glyph = Glyph::None;
    std::string legend;
};

using ControlList = std::vector<PlacedControl>;

template <typename Table>
void AppendControls(ControlList& list, const Table& table) {
    for (const Control& control : table) {
        list.push_back({std::string(control.key), control.box, control.look, control.glyph,
                        std::string(control.legend)});
    }
}

// Nullptr when the list has no control of that key.
const PlacedControl* FindControl(const ControlList& list, const std::string& key);

}  // namespace tessarin::skingen
