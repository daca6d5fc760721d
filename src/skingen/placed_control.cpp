/*
 * Finds a control by key with a linear search; the pointer stays valid until the list is modified.
 */
#include "skingen/placed_control.h"

#include <algorithm>

namespace tessarin::skingen {

const PlacedControl* FindControl(const ControlList& list, const std::string& key) {
    const auto found = std::find_if(
        list.begin(), list.end(), [&](const PlacedControl& control) { return control.key == key; });
    return found == list.end() ? nullptr : &*found;
}

}  // namespace tessarin::skingen
