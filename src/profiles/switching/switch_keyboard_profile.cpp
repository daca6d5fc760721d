#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

#include "device/commands/active_profile.h"
#include "device/device_state.h"
#include "device/transport/transfer_result.h"
#include "model/profile/profile_file.h"
#include "platform/window/message_box.h"
#include "presentation/language/language.h"
#include "profiles/switching/profile_switching.h"
#include "shell/settings/unwritten_profiles.h"

namespace tessarin {
namespace {

// Set while the question about unapplied changes is open.
bool questionOpen = false;

MessageAnswer Ask(ProfileHost& host, std::string_view key, MessageButtons buttons,
                  std::optional<MessageAnswer> defaultAnswer = std::nullopt) {
    MessageBoxRequest request;
    request.key = std::string(key);
    request.text = LangText(key);
    request.buttons = buttons;
    request.defaultAnswer = defaultAnswer;
    request.owner = host.ParentWidget();
    return ShowMessageBox(request);
}

}  // namespace

void ProfileSwitching::RepaintKeys() {
    std::lock_guard lock(ModelLock());
    host_.RefreshKeySummaries();
}

// The unapplied changes of all three profiles go: the model is read again from the working
// profile file, whenever that file exists or a keyboard is there. A working file that the
// keyboard has not taken is no longer wanted: the model is rebuilt from the keyboard.
void ProfileSwitching::DropChanges() {
    host_.SetModified(false);
    if (ReadUnwrittenProfiles() != 0 && GetActiveProfile() >= 0) {
        WriteUnwrittenProfiles(0);
        SyncFromKeyboard(false);
        return;
    }
    std::error_code error;
    if (GetActiveProfile() < 0 && !std::filesystem::exists(WorkingProfilePath(), error)) {
        return;
    }
    std::lock_guard lock(ModelLock());
    FreeModel();
    LoadProfileFile(WorkingProfilePath());
}

// A switch the keyboard refused: the user is told, and the window shows the profile the
// keyboard reports, none when its status cannot be read.
int ProfileSwitching::Activate(int profile) {
    if (profile < 0 || SetActiveProfile(profile) == kResultSuccess) {
        return 1;
    }
    GetDeviceState().activeProfile.store(-1);
    Ask(host_, "PROFILE_SWITCH_FAILED", MessageButtons::Ok);
    ShowKeyboardProfile();
    RepaintKeys();
    BuildProfileMenu(false);
    return 0;
}

int ProfileSwitching::SwitchKeyboardProfile(int profile) {
    if (profile >= kKeyboardProfileCount) {
        profile = 0;
    }
    if (host_.IsKeyDialogOpen()) {
        Ask(host_, "PROFILE_SEELCT_PROMPT2", MessageButtons::Ok);
        return 0;
    }
    const bool managerPending = manager_ != nullptr && manager_->IsApplyPending();
    if (managerPending || host_.IsModified()) {
        if (!questionOpen) {
            questionOpen = true;
            const MessageAnswer answer =
                Ask(host_, "PROFILE_SELECT_PROMPT", MessageButtons::YesNo, MessageAnswer::No);
            if (answer == MessageAnswer::Yes) {
                host_.ApplyConfiguration();
            } else {
                DropChanges();
            }
            questionOpen = false;
        }
        if (Activate(profile) == 0) {
            return 0;
        }
    } else {
        if (Activate(profile) == 0) {
            return 0;
        }
        if (manager_ != nullptr && manager_->IsOpen()) {
            manager_->ShowActiveRow(profile);
        }
    }
    RepaintKeys();
    BuildProfileMenu(false);
    return 1;
}

}  // namespace tessarin
