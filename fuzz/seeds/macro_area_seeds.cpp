// Seeds for macro_area_fuzzer: areas written by the encoder from generated macros.
#include <algorithm>
#include <string>
#include <vector>

#include "model/keys/key_identity.h"
#include "model/macro_area/macro_area.h"
#include "seed_registry.h"

namespace tessarin::fuzz {
namespace {

// Keys of every kind an action record carries: modifiers, letters, mouse, wheel, system.
constexpr KeyId kKeys[] = {0x01D, 0x02A, 0x01E, 0x030, 0x145, 0x171, 0x173, 0x161, 0x162, 0x15E};

// Values follow from the indexes alone, so each run gives the same macros. The caller must keep
// actionsEach within the capacity of the actions array, which is not checked here.
std::vector<MacroBlock> GeneratedMacros(std::size_t count, std::size_t actionsEach) {
    std::vector<MacroBlock> macros(count);
    for (std::size_t m = 0; m < count; ++m) {
        MacroBlock& macro = macros[m];
        std::u16string name = u"Macro " + std::u16string(1, static_cast<char16_t>(u'A' + m % 26));
        std::copy(name.begin(), name.end(), macro.name);
        macro.loopCount = static_cast<std::uint8_t>(m + 1);
        macro.macroId = static_cast<std::uint16_t>(m + 1);
        macro.actionCount = static_cast<std::uint16_t>(actionsEach);
        for (std::size_t a = 0; a < actionsEach; ++a) {
            // Even actions press and odd ones release the same key: for m = 1, actions 2 and 3
            // both take kKeys[2], 0x01E. Delays grow by 37 and stay below 41'000; action 9 waits
            // 333.
            macro.actions[a] = {.delay = static_cast<std::uint32_t>(a * 37 % 41'000),
                                .keyId = kKeys[(m + a / 2) % std::size(kKeys)],
                                .release = static_cast<std::uint16_t>(a % 2)};
        }
    }
    return macros;
}

// The area is allocated at exactly the size computed for the chosen form, with or without names.
// When the encoder reports failure no seed is written, so a missing file is the only sign of it.
void WriteArea(const std::filesystem::path& folder, const std::string& name,
               const std::vector<MacroBlock>& macros, bool withNames) {
    MacroAreaSize sizes = MacroAreaSizes(macros);
    std::vector<std::uint8_t> area(withNames ? sizes.withNames : sizes.withoutNames);
    if (EncodeMacroArea(macros, area, withNames)) {
        WriteSeed(folder, name, area.data(), area.size());
    }
}

const RegisterSeeds kSeeds("macro_area_fuzzer", [](const std::filesystem::path& folder) {
    WriteArea(folder, "empty", {}, true);
    WriteArea(folder, "one_named", GeneratedMacros(1, 6), true);
    // This seed and three_unnamed encode the same macros, so they differ only by the form of the
    // area.
    WriteArea(folder, "three_named", GeneratedMacros(3, 10), true);
    WriteArea(folder, "three_unnamed", GeneratedMacros(3, 10), false);
    // Five macros with an action count of 0, so the area holds macros but no actions.
    WriteArea(folder, "no_actions", GeneratedMacros(5, 0), true);
});

}  // namespace
}  // namespace tessarin::fuzz
