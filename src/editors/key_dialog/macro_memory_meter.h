#pragma once

#include <cstddef>
#include <span>
#include <string>

#include "model/profile/profile_image.h"

namespace tessarin {

// How much of the keyboard's macro memory the macros would take, in the form the download
// would choose.
struct MacroMemoryUse {
    std::size_t bytes = 0;     // with names, or without when names do not fit
    std::size_t capacity = 0;  // 0: no keyboard told its capacity
    bool withNames = true;
    bool fits = true;  // false when even the nameless form is larger than the capacity
};

MacroMemoryUse MeasureMacroMemory(std::span<const MacroBlock> macros, std::size_t capacity);

// The meter's line in the current language.
std::u16string MacroMemoryText(const MacroMemoryUse& use);

}  // namespace tessarin
