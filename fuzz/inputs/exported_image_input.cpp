// Treats arbitrary bytes as what a keyboard answers to the export: three key tables, then its
// macro area. The image built from them must be a consistent profile image whatever the bytes.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <span>

#include "device/download/key_table_encoding.h"
#include "device/export/exported_image.h"
#include "inputs/fuzz_inputs.h"
#include "model/profile/profile_file.h"
#include "shell/app_paths.h"
#include "support/fuzz_scratch.h"

namespace tessarin::fuzz {
namespace {

// What the reader would hold after reading this keyboard: the area as far as its bounded head
// asks, zero-filled where the keyboard's bytes end.
KeyboardContents ContentsOf(std::span<const std::uint8_t> bytes) {
    KeyboardContents contents;
    for (KeyTableBytes& table : contents.keyTables) {
        const std::size_t taken = std::min(bytes.size(), table.size());
        std::copy_n(bytes.begin(), taken, table.begin());
        bytes = bytes.subspan(taken);
    }
    const MacroAreaHead head = ParseMacroAreaHead(bytes, kLargestMacroArea);
    if (head.readSize != 0) {
        contents.macroCount = head.macroCount;
        contents.macroArea.assign(head.readSize, 0);
        std::copy_n(bytes.begin(), std::min(bytes.size(), head.readSize),
                    contents.macroArea.begin());
    }
    return contents;
}

void CheckLayers(const ProfileImage& image) {
    for (std::size_t layer = 0; layer < kLayerCount; ++layer) {
        for (std::size_t slot = 0; slot < kEntriesPerLayer; ++slot) {
            const KeyAction& entry = image.entries[EntryIndex(layer, slot)];
            Require(entry.type <= kActionFunction && entry.type != kActionLaunch &&
                    entry.type != kActionText);
            Require(layer < kProfileCount || (entry.type == 0 && entry.code == 0));
        }
    }
}

}  // namespace

void ExportedImageInput(FuzzInput input) {
    // Default macro names read the language files; keep every file the lookup touches in a
    // scratch folder.
    UseScratchAppPaths();
    const KeyboardContents contents = ContentsOf(input);
    Require(contents.macroArea.size() <= kLargestMacroArea);
    const ExportedImage exported = BuildExportedImage(contents, StartupDefaultKeyTable());
    const ImageHeader& header = exported.image->header;
    Require(exported.macros.size() <= contents.macroCount);
    Require(header.macroCount == exported.macros.size());
    Require(header.totalSize == kProfileImageSize + exported.macros.size() * kMacroBlockSize);
    Require(header.checksum == ImageHeaderChecksum(header));
    CheckLayers(*exported.image);
    for (std::size_t i = 0; i < exported.macros.size(); ++i) {
        const MacroBlock& macro = exported.macros[i];
        Require(macro.macroId == i + 1);
        Require(macro.actionCount <= kMaxMacroActions);
        Require(std::find(macro.name, macro.name + kMacroNameUnits, u'\0') !=
                macro.name + kMacroNameUnits);
    }
}

}  // namespace tessarin::fuzz
