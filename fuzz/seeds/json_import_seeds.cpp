// Seeds for json_import_fuzzer: the export documents of a default profile file and of one with
// macros, strings and carried fields, both written by the project's own code.
#include <algorithm>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>

#include "cli/profile_json.h"
#include "model/profile/profile_file.h"
#include "seed_registry.h"

namespace tessarin::fuzz {
namespace {

// Key names without the language files, which are not there when seeds are made.
std::u16string SeedKeyName(KeySlot slot) {
    // Only the last digit of the slot is used, so names repeat: slots 3 and 13 are both "K3".
    return u"K" + std::u16string(1, static_cast<char16_t>(u'0' + slot % 10));
}

// Uses up the profile file: its bytes are converted to JSON, a seed is written only if that
// succeeds, and the file is removed either way so that it does not stay among the seeds.
void WriteExport(const std::filesystem::path& folder, const std::string& name,
                 const std::filesystem::path& profile) {
    std::ifstream in(profile, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string json;
    std::string error;
    if (cli::ProfileJsonFromFileBytes(
            {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, SeedKeyName, json,
            error)) {
        WriteSeed(folder, name, json.data(), json.size());
    }
    std::error_code ignored;
    std::filesystem::remove(profile, ignored);
}

// The size is in bytes and counts the closing zero: the empty launch text below still adds 2. The
// entry must not hold a string yet, because the size of a replaced one would stay in stringBytes.
void PutString(ModelState& model, std::size_t index, std::uint16_t type,
               const std::u16string& text) {
    model.image->entries[index].type = type;
    const auto size = static_cast<std::uint32_t>((text.size() + 1) * sizeof(char16_t));
    model.strings[index] = {text, size};
    model.stringBytes += size;
}

// Expects a freshly made model, since the macros are appended and the string sizes added to what
// is there.
void BuildRichModel(ModelState& model) {
    model.image->header.reserved0 = 0x01020304;
    model.image->settingsBlock[31] = 0x7F;
    model.image->entries[EntryIndex(0, 0x01)] = {kActionKey, 0, 0x1E, 5, 6};
    model.image->entries[EntryIndex(0, 0x02)] = {kActionDisabled, 0, 0, 0, 0};
    model.image->entries[EntryIndex(1, 0x03)] = {kActionMedia, 0, 17, 0, 0};
    model.image->entries[EntryIndex(1, 0x04)] = {kActionFunction, 0, 10, 0, 0};
    model.image->entries[EntryIndex(2, 0x05)] = {kActionStopMacro, 0, 0, 0, 0};
    model.image->entries[EntryIndex(2, 256)] = {kActionMacro, 3, 2, 0, 0};
    PutString(model, EntryIndex(0, 0x3C), kActionLaunch, u"/usr/bin/gnome-calculator");
    PutString(model, EntryIndex(1, 0x3C), kActionText, u"Gr\u00fc\u00dfe,\n\"\U0001F600\"");
    PutString(model, EntryIndex(2, 0x3C), kActionLaunch, u"");
    // Both macros come from the id: 1 gives loop count 3 and 4 actions, 2 gives loop count 6 and 8
    // actions.
    for (std::uint16_t id = 1; id <= 2; ++id) {
        MacroBlock macro{};
        const std::u16string name = id == 1 ? u"Copy" : u"Greeting \u00e9";
        std::copy(name.begin(), name.end(), macro.name);
        macro.loopCount = static_cast<std::uint8_t>(id * 3);
        macro.repeatMode = id;
        macro.macroId = id;
        macro.actionCount = static_cast<std::uint16_t>(4 * id);
        for (std::uint16_t a = 0; a < macro.actionCount; ++a) {
            // Each pair of actions shares a key, as a / 2 is the same for both: a = 2 presses 0x1F
            // and a = 3 releases it.
            macro.actions[a] = {.delay = 10u * a,
                                .keyId = static_cast<KeyId>(0x1E + a / 2),
                                .release = static_cast<std::uint16_t>(a % 2)};
        }
        model.macros.push_back(macro);
    }
}

// Both exports go through the same temporary path, which works because WriteExport removes the
// file before the next one is saved.
void WriteJsonImportSeeds(const std::filesystem::path& folder) {
    const std::filesystem::path profile = folder / "profile.tmp";
    NewProfileImage(profile, 0, ImageDestination::File);
    WriteExport(folder, "default.json", profile);

    // Held from here to the end, because the model is state shared by the whole process; it is
    // freed only after SaveProfileFile has written it out.
    std::lock_guard lock(ModelLock());
    FreeModel();
    NewProfileImage({}, 0, ImageDestination::Model);
    BuildRichModel(Model());
    SaveProfileFile(profile, false);
    FreeModel();
    WriteExport(folder, "rich.json", profile);
}

const RegisterSeeds kSeeds("json_import_fuzzer", WriteJsonImportSeeds);

}  // namespace
}  // namespace tessarin::fuzz
