/*
 * Rules out macros too large even without names before it tries the larger form; a size equal to
 * the capacity still fits.
 */
#include "device/download/macro_area_form.h"

namespace tessarin {

std::optional<MacroAreaForm> ChooseMacroAreaForm(MacroAreaSize sizes, std::size_t capacity) {
    if (sizes.withoutNames > capacity) {
        return std::nullopt;
    }
    if (sizes.withNames <= capacity) {
        return MacroAreaForm{.size = sizes.withNames, .withNames = true};
    }
    return MacroAreaForm{.size = sizes.withoutNames, .withNames = false};
}

}  // namespace tessarin
