/*
 * Asks for the active profile and passes it to the view only when it is a valid index, so a failed
 * answer changes nothing.
 */
#include "device/commands/active_profile.h"
#include "mainwindow/messages/window_hooks.h"
#include "model/profile/profile_image.h"

namespace tessarin {

void RefreshFromActiveProfile(MainWindowView& view) {
    const int active = GetActiveProfile();
    if (active >= 0 && active < static_cast<int>(kProfileCount)) {
        view.ShowActiveProfile(active);
    }
}

}  // namespace tessarin
