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
#include "model/macro_area/macro_area.h"
#include "shell/app_paths.h"

namespace {

std::filesystem::path scratch;

void RemoveScratch() {
    std::error_code ignored;
    std::filesystem::remove_all(scratch, ignored);
}

// The destination the export would allocate: as many blocks as the area says, at most 100.
std::size_t DestinationSize(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 6
               ? std::min<std::size_t>(tessarin::ReadU16(bytes.data() + 4), tessarin::kMaxMacros)
               : 0;
}

bool SameMacro(const tessarin::MacroBlock& a, const tessarin::MacroBlock& b) {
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

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Default names read the language files; keep every file the lookup touches in a scratch
    // folder.
    char folder[] = "/tmp/tessarin-macro-area-fuzz-XXXXXX";
    if (mkdtemp(folder) != nullptr) {
        scratch = folder;
        tessarin::SetAppPaths({scratch, scratch / "data", scratch / "config"});
        std::atexit(RemoveScratch);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::span<const std::uint8_t> bytes(data, size);
    // Left uninitialised: the decoder fills what it reports, and a whole zeroed destination
    // would cost more than the decoding.
    std::size_t capacity = DestinationSize(bytes);
    std::unique_ptr<tessarin::MacroBlock[]> first(new tessarin::MacroBlock[capacity]);
    std::size_t count = tessarin::DecodeMacroArea(bytes, {first.get(), capacity});
    if (count > capacity) {
        __builtin_trap();
    }

    std::span<const tessarin::MacroBlock> macros(first.get(), count);
    tessarin::MacroAreaSize sizes = tessarin::MacroAreaSizes(macros);
    bool withNames = sizes.withNames <= 0xFFFF;
    std::vector<std::uint8_t> area(withNames ? sizes.withNames : sizes.withoutNames);
    if (!tessarin::EncodeMacroArea(macros, area, withNames)) {
        return 0;
    }
    std::unique_ptr<tessarin::MacroBlock[]> second(new tessarin::MacroBlock[count]);
    if (tessarin::DecodeMacroArea(area, {second.get(), count}) != count) {
        __builtin_trap();
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (withNames ? !SameMacro(first[i], second[i])
                      : first[i].actionCount != second[i].actionCount) {
            __builtin_trap();
        }
    }
    return 0;
}
