#include "mainwindow/messages/apply_configuration.h"

#include <filesystem>
#include <mutex>

#include "device/commands/active_profile.h"
#include "device/download/download_profiles.h"
#include "device/events/message_codes.h"
#include "model/profile/model_state.h"
#include "model/profile/profile_file.h"
#include "model/profile/unapplied_profiles.h"
#include "platform/window/held_notices.h"
#include "platform/window/keep_painting.h"
#include "platform/window/message_box.h"
#include "platform/window/window_job.h"
#include "presentation/language/language.h"
#include "shell/settings/unwritten_profiles.h"

namespace tessarin {
namespace {

constexpr int kDownloadSucceeded = 1;
constexpr std::string_view kApplyFailed = "MAIN_PROMPT_APPLY_FAILED";
constexpr std::string_view kApplyCut = "MAIN_TRAY_APPLY_CUT";

// Whether the working profile file now holds the model; false when it exists and could not be
// written.
bool SaveWorkingProfileIfPresent(bool& fileHoldsModel) {
    fileHoldsModel = SaveWorkingProfile(false);
    if (fileHoldsModel) {
        return true;
    }
    std::error_code error;
    return !std::filesystem::exists(WorkingProfilePath(), error) && !error;
}

bool Download(std::uint32_t profiles) {
    const int profile = SingleProfile(profiles);
    const int result = profile >= 0 ? DownloadProfileTable(profile) : DownloadProfiles(true);
    return result == kDownloadSucceeded;
}

// Saves the model and writes it into the keyboard; the unwritten profiles are stored while the
// working file is ahead of the keyboard.
bool SaveAndDownload() {
    std::uint32_t profiles = UnappliedProfiles();
    if (profiles == 0) {
        profiles = ProfileBit(GetActiveProfile());
    }
    profiles |= ReadUnwrittenProfiles();
    bool fileHoldsModel = false;
    const bool saved = SaveWorkingProfileIfPresent(fileHoldsModel);
    if (fileHoldsModel) {
        WriteUnwrittenProfiles(profiles);
    }
    const bool downloaded = Download(profiles);
    if (downloaded && fileHoldsModel) {
        WriteUnwrittenProfiles(0);
    }
    return saved && downloaded;
}

}  // namespace

bool ApplyConfiguration(MainWindowView& view, ApplyProgressWorker& progress) {
    progress.Post(kProgressShow);
    bool applied = true;
    if (view.IsModified()) {
        const WindowJob job;
        // The busy indicator's frames advance while the keyboard takes the configuration. The
        // download's notices wait until the model lock is free, since the window thread may
        // be waiting for it.
        {
            const HeldNotices notices;
            RunWhileWindowPaints([&] {
                std::lock_guard hold(ModelLock());
                applied = SaveAndDownload();
            });
        }
        if (applied) {
            view.SetModified(false);
        } else {
            job.TellFailure(kApplyFailed, kApplyCut);
        }
    }
    progress.Post(kProgressHide);
    return applied;
}

}  // namespace tessarin
