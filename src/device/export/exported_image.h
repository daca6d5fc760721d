#pragma once

#include <memory>
#include <vector>

#include "device/download/key_table_encoding.h"
#include "device/export/keyboard_contents.h"
#include "model/profile/profile_image.h"

namespace tessarin {

// A profile file's contents as the keyboard holds them: no strings, layer 3 zero.
struct ExportedImage {
    std::unique_ptr<ProfileImage> image;
    std::vector<MacroBlock> macros;  // ids 1..N in area order
};

// Layers 0-2 from the key tables read against `defaults`, the macros decoded from the area
// (never more than its count, nor beyond its bytes). The header counts the macros decoded.
// Throws std::bad_alloc when memory runs out.
ExportedImage BuildExportedImage(const KeyboardContents& contents, const DeviceKeyTable& defaults);

}  // namespace tessarin
