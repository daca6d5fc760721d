/*
 * Takes the program down in one fixed order, from the visible window to the model data.
 */
#include "mainwindow/messages/exit_system.h"

#include <mutex>

#include "device/download/download_copy.h"
#include "mainwindow/messages/window_hooks.h"
#include "model/profile/model_state.h"

namespace tessarin {

void RunShutdownSteps(const ShutdownParts& parts) {
    parts.view.HideToTray();
    parts.about.Close();
    CancelOpenEditors(parts.view);
    // An empty function is skipped, since calling one would throw.
    if (parts.releaseInstance) {
        parts.releaseInstance();
    }
    parts.tray.Remove();
    parts.view.SetModified(false);
    {
        // The scope ends this lock before the next is taken, so the two are not held together.
        std::lock_guard hold(ModelLock());
        FreeModel();
    }
    {
        std::lock_guard hold(DownloadLock());
        ReleaseDownloadCopy();
    }
}

}  // namespace tessarin
