/*
 * Exports in two stages: everything is read and built in memory first, then handed to one atomic
 * write. A failure before that write leaves the target file alone.
 */
#include "device/export/keyboard_export.h"

#include <new>
#include <optional>

#include "device/download/default_key_table.h"
#include "device/export/exported_image.h"
#include "model/profile/profile_bytes.h"
#include "platform/system/atomic_file.h"

namespace tessarin {
namespace {

bool Export(const std::filesystem::path& path) {
    const std::optional<KeyboardContents> contents = ReadKeyboardForExport();
    if (!contents) {
        return false;
    }
    const ExportedImage exported = BuildExportedImage(*contents, CurrentDefaultKeyTable());
    // The image comes first in the file and the macro blocks follow it.
    return WriteFileAtomically(path, {BytesOf(*exported.image), BytesOf(exported.macros)});
}

}  // namespace

bool ExportKeyboardToFile(const std::filesystem::path& path) {
    try {
        return Export(path);
    } catch (const std::bad_alloc&) {
        // Running out of memory is reported like any other failed export.
        return false;
    }
}

}  // namespace tessarin
