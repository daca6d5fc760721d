/*
 * Replaces the process-wide model with the given content and saves it, all under one hold of the
 * model lock so that nothing changes in between.
 */
#include "cli/profile_import_save.h"

#include <mutex>
#include <utility>

#include "model/profile/profile_file.h"

namespace tessarin::cli {

bool SaveModelAsProfileFile(ModelState& content, const std::filesystem::path& path) {
    std::lock_guard lock(ModelLock());
    FreeModel();
    ModelState& model = Model();
    model.image = std::move(content.image);
    model.macros = std::move(content.macros);
    model.strings = std::move(content.strings);
    model.stringBytes = content.stringBytes;
    // Moving does not clear a plain count, so it is zeroed to match the emptied strings.
    content.stringBytes = 0;
    return SaveProfileFile(path, false);
}

}  // namespace tessarin::cli
