#include <mutex>

#include "device/commands/active_profile.h"
#include "device/download/keyboard_macro_order.h"
#include "device/export/model_from_keyboard.h"
#include "model/profile/profile_file.h"
#include "profiles/switching/profile_switching.h"

namespace tessarin {

// Program launches, text blocks and what the keyboard's macro area loses come from the working
// profile file wherever the keyboard still holds what was written for them. A default model
// says nothing of the keyboard's macros: a download of one profile then writes only that one,
// not the default's key tables over the other two.
void ProfileSwitching::SyncFromKeyboard(bool keepModified) {
    EnsureDataFolder();
    const bool rebuilt = GetActiveProfile() >= 0 && RebuildModelFromKeyboard(WorkingProfilePath());
    {
        std::lock_guard lock(ModelLock());
        if (!rebuilt) {
            FreeModel();
            NewProfileImage({}, 0, ImageDestination::Model);
            ForgetKeyboardMacroOrder();
        }
        host_.RefreshKeySummaries();
    }
    if (!keepModified) {
        host_.SetModified(false);
    }
}

}  // namespace tessarin
