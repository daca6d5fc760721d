#include "mainwindow/messages/apply_configuration.h"

#include <filesystem>
#include <mutex>

#include "device/download/download_profiles.h"
#include "device/events/message_codes.h"
#include "model/profile/model_state.h"
#include "model/profile/profile_file.h"
#include "platform/window/held_notices.h"
#include "platform/window/keep_painting.h"

namespace tessarin {
namespace {

constexpr int kDownloadSucceeded = 1;

bool SaveWorkingProfileIfPresent() {
    if (SaveWorkingProfile(false)) {
        return true;
    }
    std::error_code error;
    return !std::filesystem::exists(WorkingProfilePath(), error) && !error;
}

}  // namespace

void ApplyConfiguration(MainWindowView& view, ApplyProgressWorker& progress) {
    progress.Post(kProgressShow);
    if (view.IsModified()) {
        bool saved = false;
        bool downloaded = false;
        // The busy indicator's frames advance while the keyboard takes the configuration. The
        // download's notices wait until the model lock is free, since the window thread may
        // be waiting for it.
        const HeldNotices notices;
        RunWhileWindowPaints([&] {
            std::lock_guard hold(ModelLock());
            saved = SaveWorkingProfileIfPresent();
            downloaded = DownloadProfiles(false) == kDownloadSucceeded;
        });
        if (saved && downloaded) {
            view.SetModified(false);
        }
    }
    progress.Post(kProgressHide);
}

}  // namespace tessarin
