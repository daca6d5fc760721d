#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

#include "device/commands/active_profile.h"
#include "model/profile/profile_file.h"
#include "platform/window/message_box.h"
#include "presentation/language/language.h"
#include "profiles/switching/profile_switching.h"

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
// profile file, whenever that file exists or a keyboard is there.
void ProfileSwitching::DropChanges() {
    host_.SetModified(false);
    std::error_code error;
    if (GetActiveProfile() < 0 && !std::filesystem::exists(WorkingProfilePath(), error)) {
        return;
    }
    std::lock_guard lock(ModelLock());
    FreeModel();
    LoadProfileFile(WorkingProfilePath());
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
        if (profile >= 0) {
            SetActiveProfile(profile);
        }
    } else {
        if (profile >= 0) {
            SetActiveProfile(profile);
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
