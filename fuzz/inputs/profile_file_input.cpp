// Treats arbitrary bytes as a profile file: checks it, loads it into the model and saves the
// model again. The model must stay consistent whatever the bytes, and a file that loaded must
// save, load and save again to the same bytes.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "inputs/fuzz_inputs.h"
#include "model/profile/profile_file.h"
#include "shell/app_paths.h"
#include "support/fuzz_scratch.h"

namespace tessarin::fuzz {
namespace {

std::vector<char> ReadAll(const std::filesystem::path& path) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    std::vector<char> bytes(error ? 0 : size);
    std::ifstream in(path, std::ios::binary);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

void RequireConsistent(const ModelState& model) {
    Require(model.image != nullptr);
    Require(model.macros.size() <= kMaxMacros);
    for (const MacroBlock& macro : model.macros) {
        Require(macro.actionCount <= kMaxMacroActions);
        Require(std::u16string_view(macro.name, kMacroNameUnits).find(u'\0') !=
                std::u16string_view::npos);
    }
    std::uint64_t total = 0;
    for (std::size_t i = 0; i < kEntryCount; ++i) {
        const StringEntry& string = model.strings[i];
        if (string.size == 0) {
            Require(string.text.empty());
            continue;
        }
        Require(CarriesString(model.image->entries[i]));
        Require(string.size == (string.text.size() + 1) * sizeof(char16_t));
        Require(string.text.find(u'\0') == std::u16string::npos);
        total += string.size;
    }
    Require(total == model.stringBytes);
}

}  // namespace

void ProfileFileInput(FuzzInput data) {
    // The check's message reads the language files; keep every file it touches in a scratch
    // folder.
    UseScratchAppPaths();
    const std::filesystem::path& scratch = ScratchFolder();
    const std::filesystem::path input = scratch / "input.fwc";
    const std::filesystem::path output = scratch / "output.fwc";
    {
        std::ofstream out(input, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data.data()),
                  static_cast<std::streamsize>(data.size()));
    }
    const int checked = CheckProfileFile(input);
    Require(checked == kProfileFileValid || checked == kProfileFileInvalid);

    std::lock_guard lock(ModelLock());
    FreeModel();
    const bool loaded = LoadProfileFile(input);
    RequireConsistent(Model());
    Require(SaveProfileFile(output, false));
    if (loaded) {
        const std::vector<char> first = ReadAll(output);
        FreeModel();
        Require(LoadProfileFile(output));
        RequireConsistent(Model());
        Require(SaveProfileFile(output, false));
        Require(ReadAll(output) == first);
    }
}

}  // namespace tessarin::fuzz
