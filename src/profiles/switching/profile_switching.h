#pragma once

#include <QMenu>
#include <functional>
#include <memory>

#include "device/commands/command_codes.h"
#include "profiles/switching/profile_host.h"
#include "profiles/switching/profile_manager_link.h"

namespace tessarin {

// The profile menu's commands: 9000 selects no profile, 9001-9003 keyboard profiles 0-2.
inline constexpr int kDefaultProfileCommand = 9000;
inline constexpr int kFirstProfileCommand = 9001;

// Switching the keyboard's active profile, rebuilding the model from the keyboard and the
// profile menu. Lives as long as the main window.
class ProfileSwitching {
  public:
    explicit ProfileSwitching(ProfileHost& host) : host_(host) {}

    ProfileHost& Host() { return host_; }
    void SetManager(ProfileManagerLink* manager) { manager_ = manager; }
    // Runs a profile menu command (its id).
    void SetMenuCommand(std::function<void(int)> command) { menuCommand_ = std::move(command); }

    // 1 when the switch went ahead, 0 when refused. 3 or more means 0; a negative profile
    // switches nothing but asks and drops as for any other.
    int SwitchKeyboardProfile(int profile);

    // Rebuilds the model and the working profile file from the keyboard (a default model
    // without one); clears the modified flag unless `keepModified`.
    void SyncFromKeyboard(bool keepModified);

    // Creates or refills the profile menu and shows its checked item on the name button.
    void BuildProfileMenu(bool create);
    QMenu* Menu() const { return menu_.get(); }

    // The keyboard's own profile key: forgets the remembered profile, runs the profile
    // refresh, then shows the profile the keyboard now reports, without asking or switching.
    void FollowKeyboardProfile(const std::function<void()>& refresh);

  private:
    void DropChanges();
    void RepaintKeys();

    ProfileHost& host_;
    ProfileManagerLink* manager_ = nullptr;
    std::unique_ptr<QMenu> menu_;
    std::function<void(int)> menuCommand_;
};

}  // namespace tessarin
