/*
 * Measures the macros against the keyboard's capacity and words the result. The choice between the
 * forms with and without names is left to ChooseMacroAreaForm.
 */
#include "editors/key_dialog/macro_memory_meter.h"

#include <optional>

#include "common/text.h"
#include "device/download/macro_area_form.h"
#include "model/macro_area/macro_area.h"
#include "presentation/language/language.h"

namespace tessarin {

MacroMemoryUse MeasureMacroMemory(std::span<const MacroBlock> macros, std::size_t capacity) {
    const MacroAreaSize sizes = MacroAreaSizes(macros);
    MacroMemoryUse use{.bytes = sizes.withNames, .capacity = capacity};
    // With the capacity unknown no form can be chosen, so the larger size, with names, is given
    // and fits stays true.
    if (capacity == 0) {
        return use;
    }
    const std::optional<MacroAreaForm> form = ChooseMacroAreaForm(sizes, capacity);
    if (!form) {
        // Neither form fits; the smaller size is reported, the least the macros would need.
        use.bytes = sizes.withoutNames;
        use.withNames = false;
        use.fits = false;
        return use;
    }
    use.bytes = form->size;
    use.withNames = form->withNames;
    return use;
}

std::u16string MacroMemoryText(const MacroMemoryUse& use) {
    const auto bytes = static_cast<long long>(use.bytes);
    if (use.capacity == 0) {
        return FormatWithNumber(LangText("MACRO_MEMORY_UNKNOWN"), bytes);
    }
    // fits is tested first because a result that does not fit also has withNames false and would
    // otherwise read as fitting without names.
    const char* key = !use.fits       ? "MACRO_MEMORY_FULL"
                      : use.withNames ? "MACRO_MEMORY_WITH_NAMES"
                                      : "MACRO_MEMORY_WITHOUT_NAMES";
    return FormatWithNumber(FormatWithNumber(LangText(key), bytes),
                            static_cast<long long>(use.capacity));
}

}  // namespace tessarin
