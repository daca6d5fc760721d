/*
 * Replaces the model with the keyboard's contents merged with the working profile file. Keyboard
 * and file are read and merged before the model lock is taken, so the lock covers just the swap,
 * the save and the noting of the macro order.
 */
#include "device/export/model_from_keyboard.h"

#include <memory>
#include <mutex>
#include <new>
#include <optional>

#include "device/download/default_key_table.h"
#include "device/download/keyboard_macro_order.h"
#include "device/export/working_profile_merge.h"
#include "model/profile/profile_file.h"

namespace tessarin {
namespace {

bool Rebuild(const std::filesystem::path& workingPath) {
    const std::optional<KeyboardContents> contents = ReadKeyboardForExport();
    if (!contents) {
        return false;
    }
    const std::unique_ptr<ModelState> working = ReadValidProfileFile(workingPath);
    // A working file that is missing or not valid arrives as null, and the merge then uses the
    // keyboard alone.
    const std::unique_ptr<ModelState> merged =
        MergeKeyboardWithWorkingProfile(*contents, CurrentDefaultKeyTable(), working.get());
    std::scoped_lock lock(ModelLock());
    FreeModel();
    Model() = std::move(*merged);
    SaveProfileFile(workingPath, false);
    // Taken from the model after the swap, since `merged` has been moved from.
    SetKeyboardMacroOrder(Model().macros);
    return true;
}

}  // namespace

bool RebuildModelFromKeyboard(const std::filesystem::path& workingPath) {
    try {
        return Rebuild(workingPath);
    } catch (const std::bad_alloc&) {
        return false;
    }
}

}  // namespace tessarin
