/*
 * Turns the raw key tables and macro area into a profile image with its macro list. Keys are found
 * by comparing the current records with the default ones, position by position.
 */
#include "device/export/exported_image.h"

#include "model/macro_area/macro_area.h"
#include "model/profile/profile_file.h"

namespace tessarin {
namespace {

void FillLayer(ProfileImage& image, std::size_t layer, const DeviceKeyTable& defaults,
               const DeviceKeyTable& current) {
    ClearLayer(image, layer);
    for (std::size_t k = 0; k < kKeyPositionCount; ++k) {
        if (auto assignment = KeyActionFromDeviceRecord(defaults[k], current[k])) {
            // Positions that yield no assignment leave their slot as ClearLayer set it.
            image.entries[EntryIndex(layer, assignment->slot)] = assignment->action;
        }
    }
}

}  // namespace

ExportedImage BuildExportedImage(const KeyboardContents& contents, const DeviceKeyTable& defaults) {
    ExportedImage exported{.image = std::make_unique<ProfileImage>(),
                           .macros = std::vector<MacroBlock>(contents.macroCount)};
    ProfileImage& image = *exported.image;
    for (std::size_t layer = 0; layer < kProfileCount; ++layer) {
        FillLayer(image, layer, defaults, KeyTableFromBytes(contents.keyTables[layer]));
    }
    // The list starts with room for the declared count and shrinks to what was decoded: 5 declared
    // and 3 decoded leaves 3, which the header then counts.
    exported.macros.resize(DecodeMacroArea(contents.macroArea, exported.macros));
    FillImageHeader(image, static_cast<std::uint16_t>(exported.macros.size()), 0, 0);
    WriteSettingsBlock(image);
    return exported;
}

}  // namespace tessarin
