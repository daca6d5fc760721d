// Seeds for profile_file_fuzzer: a default file and one with macros and strings, written by the
// profile writers.
#include <algorithm>
#include <mutex>
#include <string>

#include "model/profile/profile_file.h"
#include "seed_registry.h"

namespace tessarin::fuzz {
namespace {

// Actions come in press and release pairs on keys counting up from 0x1E: with 4 actions the keys
// are 0x1E, 0x1E, 0x1F, 0x1F and the delays 0, 20, 40, 60. The name and the action count must fit
// the block's arrays; neither is checked.
MacroBlock SeedMacro(const std::u16string& name, std::uint16_t macroId, std::uint16_t actions) {
    MacroBlock macro{};
    std::copy(name.begin(), name.end(), macro.name);
    macro.loopCount = 2;
    macro.repeatMode = kPlayOnce;
    macro.macroId = macroId;
    macro.actionCount = actions;
    for (std::uint16_t a = 0; a < actions; ++a) {
        macro.actions[a] = {.delay = 20u * a,
                            .keyId = static_cast<KeyId>(0x1E + a / 2),
                            .release = static_cast<std::uint16_t>(a % 2)};
    }
    return macro;
}

// Sizes are bytes with the closing zero: the 21 characters of the text used below count as 44. The
// type, the string and the running total are set together so that they agree when the file is
// saved.
void PutString(ModelState& model, std::size_t index, std::uint16_t type,
               const std::u16string& text) {
    model.image->entries[index].type = type;
    const auto size = static_cast<std::uint32_t>((text.size() + 1) * sizeof(char16_t));
    model.strings[index] = {text, size};
    model.stringBytes += size;
}

// The default file is written directly, while the second one is built in the shared model, under
// its lock, and then saved.
void WriteProfileSeeds(const std::filesystem::path& folder) {
    NewProfileImage(folder / "default.fwc", 0, ImageDestination::File);

    std::lock_guard lock(ModelLock());
    FreeModel();
    NewProfileImage({}, 0, ImageDestination::Model);
    ModelState& model = Model();
    model.macros = {SeedMacro(u"Copy", 1, 4), SeedMacro(u"Greeting", 2, 12)};
    model.image->entries[EntryIndex(0, 0x3B)].type = kActionMacro;
    // The same number as the macroId given to "Greeting" above.
    model.image->entries[EntryIndex(0, 0x3B)].parameter = 2;
    model.image->entries[EntryIndex(2, 0x1E)].type = kActionMedia;
    model.image->entries[EntryIndex(2, 0x1E)].parameter = 6;
    PutString(model, EntryIndex(0, 0x3C), kActionLaunch, u"/usr/bin/gnome-calculator");
    PutString(model, EntryIndex(1, 0x3C), kActionText, u"Kind regards,\nA. User");
    SaveProfileFile(folder / "macros-and-strings.fwc", false);
    FreeModel();
    // Leaves a fresh default model behind instead of none, so the seed's macros and strings do not
    // linger in the process.
    NewProfileImage({}, 0, ImageDestination::Model);
}

const RegisterSeeds kProfileFileSeeds("profile_file_fuzzer", WriteProfileSeeds);

}  // namespace
}  // namespace tessarin::fuzz
