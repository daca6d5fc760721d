// Seeds for exported_image_fuzzer: a factory keyboard's key tables followed by macro areas the
// encoder writes.
#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "device/download/key_table_bytes.h"
#include "model/macro_area/macro_area.h"
#include "seed_registry.h"

namespace tessarin::fuzz {
namespace {

// Builds the image as three copies of the default key table, one per profile, with the encoded
// macro area straight after them. The changes to profile 1 are made before the area is appended
// and overwrite bytes in place, so they move nothing.
std::vector<std::uint8_t> Keyboard(const std::vector<MacroBlock>& macros, bool withNames) {
    const KeyTableBytes defaults = BytesOfKeyTable(StartupDefaultKeyTable());
    std::vector<std::uint8_t> bytes;
    for (int profile = 0; profile < 3; ++profile) {
        bytes.insert(bytes.end(), defaults.begin(), defaults.end());
    }
    // A few keys reassigned in profile 1: a modifier, a macro, a media key, disabled.
    const std::uint8_t records[][3] = {{2, 1, 1}, {5, 1, 1}, {3, 0xCD, 0}, {0, 0, 0}};
    // Profile 1 starts at byte 378, right behind the first table, and each record takes 3 bytes: i
    // = 0 writes at 378 + 3 * 8 = 402 and i = 3 at 411. This holds only while a key table is 378
    // bytes long.
    for (std::size_t i = 0; i < std::size(records); ++i) {
        std::copy_n(records[i], 3, bytes.begin() + static_cast<std::ptrdiff_t>(378 + 3 * (8 + i)));
    }
    const MacroAreaSize sizes = MacroAreaSizes(macros);
    // The buffer is sized for the same withNames that the encoder gets; the two must stay in step.
    std::vector<std::uint8_t> area(withNames ? sizes.withNames : sizes.withoutNames);
    EncodeMacroArea(macros, area, withNames);
    bytes.insert(bytes.end(), area.begin(), area.end());
    return bytes;
}

// The first macro presses and releases one key; the second sets only a loop count and keeps its
// value-initialised name and action count, which covers a macro with nothing in it.
std::vector<MacroBlock> TwoMacros() {
    std::vector<MacroBlock> macros(2);
    macros[0].name[0] = u'M';
    macros[0].loopCount = 1;
    macros[0].actionCount = 2;
    macros[0].actions[0] = {.delay = 100, .keyId = 0x01E, .release = 0};
    macros[0].actions[1] = {.delay = 0, .keyId = 0x01E, .release = 1};
    macros[1].loopCount = 4;
    return macros;
}

void Write(const std::filesystem::path& folder, const std::string& name,
           const std::vector<std::uint8_t>& bytes) {
    WriteSeed(folder, name, bytes.data(), bytes.size());
}

const RegisterSeeds kSeeds("exported_image_fuzzer", [](const std::filesystem::path& folder) {
    Write(folder, "factory", Keyboard({}, true));
    Write(folder, "two_named", Keyboard(TwoMacros(), true));
    Write(folder, "two_unnamed", Keyboard(TwoMacros(), false));
});

}  // namespace
}  // namespace tessarin::fuzz
