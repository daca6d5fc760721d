/*
 * Decides what happens to unapplied edits when the model is due to be rebuilt from the keyboard.
 * ReloadActiveProfile rebuilds only when KeepsUnappliedEdits finds nothing to keep; that step may
 * first bring back an unwritten working file, then asks the user or leaves the question waiting.
 * RunWhatWaited picks up whatever was put off, with the profile key's work ahead of a waiting
 * question.
 */
#include <filesystem>
#include <mutex>
#include <string>

#include "common/text.h"
#include "device/commands/active_profile.h"
#include "device/device_state.h"
#include "model/profile/profile_file.h"
#include "model/profile/unapplied_profiles.h"
#include "platform/window/message_box.h"
#include "presentation/language/language.h"
#include "profiles/switching/profile_switching.h"
#include "shell/settings/unwritten_profiles.h"

namespace tessarin {
namespace {

constexpr std::string_view kUnappliedOne = "MAIN_PROMPT_UNAPPLIED";
constexpr std::string_view kUnappliedAll = "MAIN_PROMPT_UNAPPLIED_ALL";

}  // namespace

void ProfileSwitching::FollowKeyboardProfile(const std::function<void()>& refresh) {
    if (host_.IsKeyDialogOpen()) {
        // A second key press before the dialog closes replaces this one, so the work runs once.
        waitingFollow_ = refresh;
        return;
    }
    GetDeviceState().activeProfile.store(-1);  // read the keyboard's profile again
    if (refresh) {
        refresh();
    }
    ShowKeyboardProfile();
    BuildProfileMenu(false);
}

void ProfileSwitching::ReloadActiveProfile() {
    if (!KeepsUnappliedEdits()) {
        SyncFromKeyboard(false);
    }
    BuildProfileMenu(false);
}

void ProfileSwitching::RunWhatWaited() {
    if (host_.IsKeyDialogOpen()) {
        return;
    }
    if (waitingFollow_) {
        // Emptied before the call, so the same work is not found waiting again.
        const std::function<void()> refresh = std::exchange(waitingFollow_, nullptr);
        refreshWaits_ = false;  // the follow runs the profile refresh
        FollowKeyboardProfile(refresh);
        return;
    }
    if (refreshWaits_ && host_.CanAskNow()) {
        // Cleared first, because the refresh can set it again when the question still cannot be
        // shown.
        refreshWaits_ = false;
        if (profileRefresh_) {
            profileRefresh_();
        } else {
            ReloadActiveProfile();
        }
    }
}

bool ProfileSwitching::KeepsUnappliedEdits() {
    if (!host_.IsModified()) {
        const std::uint32_t unwritten = ReadUnwrittenProfiles();
        if (unwritten == 0 || !LoadUnwrittenWorkingProfile(unwritten)) {
            return false;
        }
    }
    if (!host_.CanAskNow()) {
        refreshWaits_ = true;
        return true;
    }
    // Applied and discarded edits both count as settled, so the caller rebuilds; a failed write
    // keeps the model as it is.
    return !SettleUnappliedEdits();
}

// A working profile file that the keyboard has not fully taken becomes the model, with its
// unwritten profiles as the unapplied edits.
bool ProfileSwitching::LoadUnwrittenWorkingProfile(std::uint32_t profiles) {
    std::lock_guard lock(ModelLock());
    // The old model is set aside so that a file that fails to load can be undone below.
    ModelState previous = std::move(Model());
    FreeModel();
    if (!LoadProfileFile(WorkingProfilePath())) {
        FreeModel();
        Model() = std::move(previous);
        // Without this, each later refresh would try the same unreadable file again.
        WriteUnwrittenProfiles(0);
        return false;
    }
    // Cleared first so that exactly the given profiles end up marked.
    ClearUnappliedProfiles();
    AddUnappliedProfiles(profiles);
    host_.SetModified(true);
    host_.RefreshKeySummaries();
    return true;
}

bool ProfileSwitching::SettleUnappliedEdits() {
    if (!host_.IsModified()) {
        return true;
    }
    std::uint32_t profiles = UnappliedProfiles() | ReadUnwrittenProfiles();
    if (profiles == 0) {
        // With no profile on record, the edits are taken to belong to the active one.
        profiles = ProfileBit(GetActiveProfile());
    }
    const int profile = SingleProfile(profiles);
    MessageBoxRequest request;
    request.key = std::string(profile >= 0 ? kUnappliedOne : kUnappliedAll);
    // Profiles count from 0 in the code and from 1 in the text: profile 1 is shown as 2.
    request.text = profile >= 0 ? FormatWithNumber(LangText(kUnappliedOne), profile + 1)
                                : LangText(kUnappliedAll);
    request.buttons = MessageButtons::YesNo;
    request.defaultAnswer = MessageAnswer::Yes;
    request.owner = host_.ParentWidget();
    if (ShowMessageBox(request) == MessageAnswer::Yes) {
        return host_.ApplyConfiguration();
    }
    // Discarding clears the flag and the record; the model's contents are replaced by the rebuild
    // that ReloadActiveProfile does next.
    host_.SetModified(false);
    WriteUnwrittenProfiles(0);
    return true;
}

// The profile buttons and the lighting panel show the profile the keyboard reports.
void ProfileSwitching::ShowKeyboardProfile() {
    host_.ShowActiveProfile(GetActiveProfile());
}

}  // namespace tessarin
