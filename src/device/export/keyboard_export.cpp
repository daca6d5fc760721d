#include "device/export/keyboard_export.h"

#include <new>
#include <optional>

#include "device/commands/active_profile.h"
#include "device/device_state.h"
#include "device/download/default_key_table.h"
#include "device/export/exported_image.h"
#include "model/profile/profile_bytes.h"
#include "platform/system/atomic_file.h"

namespace tessarin {
namespace {

// The status cannot be read (-1), or names a profile the image does not hold.
bool ActiveProfileRefused(int profile) {
    return profile < 0 || profile > 3;
}

bool Export(const std::filesystem::path& path) {
    if (ActiveProfileRefused(GetActiveProfile())) {
        return false;
    }
    const std::optional<KeyboardContents> contents =
        ReadKeyboardContents(MacroAreaReadLimit(GetDeviceState().macroCapacity.load()));
    if (!contents) {
        return false;
    }
    const ExportedImage exported = BuildExportedImage(*contents, CurrentDefaultKeyTable());
    return WriteFileAtomically(path, {BytesOf(*exported.image), BytesOf(exported.macros)});
}

}  // namespace

bool ExportKeyboardToFile(const std::filesystem::path& path) {
    try {
        return Export(path);
    } catch (const std::bad_alloc&) {
        return false;
    }
}

}  // namespace tessarin
