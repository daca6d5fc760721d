#include <mutex>

#include "device/commands/active_profile.h"
#include "device/device_state.h"
#include "device/export/keyboard_export.h"
#include "model/profile/profile_file.h"
#include "profiles/switching/profile_switching.h"

namespace tessarin {

void ProfileSwitching::SyncFromKeyboard(bool keepModified) {
    EnsureDataFolder();
    bool exported = false;
    if (GetActiveProfile() >= 0) {
        exported = ExportKeyboardToFile(WorkingProfilePath());
    }
    {
        std::lock_guard lock(ModelLock());
        FreeModel();
        if (!exported || !LoadProfileFile(WorkingProfilePath())) {
            FreeModel();
            NewProfileImage({}, 0, ImageDestination::Model);
        }
        host_.RefreshKeySummaries();
    }
    if (!keepModified) {
        host_.SetModified(false);
    }
}

void ProfileSwitching::FollowKeyboardProfile(const std::function<void()>& refresh) {
    GetDeviceState().activeProfile.store(-1);  // read the keyboard's profile again
    if (refresh) {
        refresh();
    }
    const int active = GetActiveProfile();
    if (active >= 0 && active < kKeyboardProfileCount) {
        host_.ShowActiveProfile(active);
    }
    BuildProfileMenu(false);
}

}  // namespace tessarin
