#pragma once

#include <cstddef>
#include <optional>

#include "model/macro_area/macro_area.h"

namespace tessarin {

// The form in which the macros go into the keyboard's macro area.
struct MacroAreaForm {
    std::size_t size = 0;
    bool withNames = true;
};

// With names when they fit the capacity, else without; nothing when the macros do not fit
// even without names.
std::optional<MacroAreaForm> ChooseMacroAreaForm(MacroAreaSize sizes, std::size_t capacity);

}  // namespace tessarin
