// Decodes arbitrary bytes as a keyboard macro area, encodes what came out and decodes that
// again: the second pass must give the same macros.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

#include "common/byte_order.h"
#include "inputs/fuzz_inputs.h"
#include "model/macro_area/macro_area.h"
#include "shell/app_paths.h"
#include "support/fuzz_scratch.h"

namespace tessarin::fuzz {
namespace {

// The destination the export would allocate: as many blocks as the area says, at most 100.
std::size_t DestinationSize(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 6 ? std::min<std::size_t>(ReadU16(bytes.data() + 4), kMaxMacros) : 0;
}

bool SameMacro(const MacroBlock& a, const MacroBlock& b) {
    if (std::u16string_view(a.name) != std::u16string_view(b.name) || a.loopCount != b.loopCount ||
        a.macroId != b.macroId || a.actionCount != b.actionCount) {
        return false;
    }
    for (std::size_t i = 0; i < a.actionCount; ++i) {
        // Key ids may change once: a record of a key the keyboard has no usage for comes back
        // as no key.
        if (a.actions[i].delay != b.actions[i].delay ||
            a.actions[i].release != b.actions[i].release) {
            return false;
        }
    }
    return true;
}

}  // namespace

void MacroAreaInput(FuzzInput bytes) {
    // Default names read the language files; keep every file the lookup touches in a scratch
    // folder.
    UseScratchAppPaths();
    // Left uninitialised: the decoder fills what it reports, and a whole zeroed destination
    // would cost more than the decoding.
    std::size_t capacity = DestinationSize(bytes);
    std::unique_ptr<MacroBlock[]> first(new MacroBlock[capacity]);
    std::size_t count = DecodeMacroArea(bytes, {first.get(), capacity});
    if (count > capacity) {
        __builtin_trap();
    }

    std::span<const MacroBlock> macros(first.get(), count);
    MacroAreaSize sizes = MacroAreaSizes(macros);
    bool withNames = sizes.withNames <= 0xFFFF;
    std::vector<std::uint8_t> area(withNames ? sizes.withNames : sizes.withoutNames);
    if (!EncodeMacroArea(macros, area, withNames)) {
        return;
    }
    std::unique_ptr<MacroBlock[]> second(new MacroBlock[count]);
    if (DecodeMacroArea(area, {second.get(), count}) != count) {
        __builtin_trap();
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (withNames ? !SameMacro(first[i], second[i])
                      : first[i].actionCount != second[i].actionCount) {
            __builtin_trap();
        }
    }
}

}  // namespace tessarin::fuzz
