/*
 * Restores the profiles from a chosen file and backs the model up to one. A restore checks the
 * file and then, under the model lock, replaces the model, saves the working file and downloads to
 * the keyboard. Two records follow it: the unwritten bits, set before the download and cleared
 * when it succeeds, and the unapplied bits, added when it fails.
 */
#include "profiles/backup/profile_backup.h"

#include <mutex>
#include <utility>

#include "common/text.h"
#include "device/download/download_profiles.h"
#include "device/transport/transfer_result.h"
#include "model/profile/profile_file.h"
#include "model/profile/unapplied_profiles.h"
#include "platform/window/message_box.h"
#include "platform/window/window_job.h"
#include "presentation/language/language.h"
#include "shell/settings/unwritten_profiles.h"

namespace tessarin {
namespace {

// The asterisk keeps the system dialog from offering this as a file name.
const std::filesystem::path kStartName = "*.fwc";

void Tell(ProfileHost& host, std::string_view key, std::u16string text) {
    MessageBoxRequest request;
    request.key = std::string(key);
    request.text = std::move(text);
    request.owner = host.ParentWidget();
    ShowMessageBox(request);
}

// Loads the file as the model; on failure the previous model comes back.
bool LoadKeepingModel(const std::filesystem::path& path) {
    // The loader fills the global model in place, so the old state is moved aside first.
    ModelState previous = std::move(Model());
    FreeModel();
    if (LoadProfileFile(path)) {
        return true;
    }
    // A failed load may have filled part of the model; that is freed before the previous state
    // returns.
    FreeModel();
    Model() = std::move(previous);
    return false;
}

}  // namespace

void RestoreProfileFile(ProfileHost& host, const ProfileFileDialogs& dialogs) {
    // A dialog function that is not set counts as a cancel.
    const std::optional<std::filesystem::path> path =
        dialogs.open ? dialogs.open(host.ParentWidget(), kStartName) : std::nullopt;
    if (!path) {
        return;
    }
    constexpr std::string_view kFailed = "MAIN_PROMPT_INPORT";
    if (CheckProfileFile(*path) != kProfileFileValid) {
        Tell(host, kFailed, LangText(kFailed));
        return;
    }
    // Declared outside the locked block, so it spans the download and can still be asked
    // afterwards whether it was cut.
    const WindowJob job;
    bool written = false;
    {
        std::lock_guard lock(ModelLock());
        if (!LoadKeepingModel(*path)) {
            Tell(host, kFailed, LangText(kFailed));
            return;
        }
        // Until the keyboard has taken all three profiles, the working file is ahead of it.
        const bool saved = SaveWorkingProfile(false);
        // The record describes the working file, so after a failed save it is left alone, both
        // here and after the download.
        if (saved) {
            WriteUnwrittenProfiles(kAllProfileBits);
        }
        written = DownloadProfiles(true) == kResultSuccess;
        if (written && saved) {
            WriteUnwrittenProfiles(0);
        }
        host.RefreshKeySummaries();
    }
    // A restore the keyboard did not take stays to be applied, to all three profiles.
    host.SetModified(false);
    if (!written) {
        AddUnappliedProfiles(kAllProfileBits);
        host.SetModified(true);
        // A cut job has a message of its own, which replaces the general failure text.
        if (job.WasCut()) {
            job.TellIfCut("MAIN_TRAY_RESTORE_CUT");
        } else {
            constexpr std::string_view kNotWritten = "MAIN_PROMPT_APPLY_FAILED";
            Tell(host, kNotWritten, LangText(kNotWritten));
        }
    }
}

void BackupProfileFile(ProfileHost& host, const ProfileFileDialogs& dialogs) {
    const std::optional<std::filesystem::path> path =
        dialogs.save ? dialogs.save(host.ParentWidget(), kStartName) : std::nullopt;
    if (!path) {
        return;
    }
    bool saved = false;
    {
        std::lock_guard lock(ModelLock());
        saved = SaveProfileFile(*path, false);
    }
    if (!saved) {
        constexpr std::string_view kKey = "PROFILE_WRITE_FAILED";
        Tell(host, kKey, FormatWithText(LangText(kKey), Utf16FromUtf8(path->string())));
    }
}

}  // namespace tessarin
