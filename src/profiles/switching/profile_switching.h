#pragma once

#include <QMenu>

#include <cstdint>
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
    // refresh, then shows the profile the keyboard now reports, switching nothing. While the
    // key dialog is open all this waits until it closes.
    void FollowKeyboardProfile(const std::function<void()>& refresh);

    // The profile refresh's model work (an arrival, the profile key): the model is rebuilt from
    // the keyboard, unless edits are unapplied (the window's own, or a working profile file
    // that an earlier Apply or restore could not write into the keyboard). Then the user is
    // asked to apply them to the profiles they were made for or to discard them: at once when
    // the window can show the question, else when it is next shown or the key dialog closes,
    // when the whole profile refresh runs again. The profile menu follows.
    void ReloadActiveProfile();
    // The program's profile refresh, run again when a waiting question is answered.
    void SetProfileRefresh(std::function<void()> refresh) { profileRefresh_ = std::move(refresh); }
    // The window was shown or the key dialog closed: what waited for it runs now.
    void RunWhatWaited();

    // Asks whether the unapplied edits go into the keyboard or are discarded, and does it.
    // True when none are left; false when writing them failed (the user has been told).
    bool SettleUnappliedEdits();

  private:
    void DropChanges();
    int Activate(int profile);
    void RepaintKeys();
    // True when the model keeps unapplied edits over a rebuild from the keyboard.
    bool KeepsUnappliedEdits();
    bool LoadUnwrittenWorkingProfile(std::uint32_t profiles);
    void ShowKeyboardProfile();

    ProfileHost& host_;
    ProfileManagerLink* manager_ = nullptr;
    std::unique_ptr<QMenu> menu_;
    std::function<void(int)> menuCommand_;
    std::function<void()> profileRefresh_;
    std::function<void()> waitingFollow_;  // the profile key, while the key dialog is open
    bool refreshWaits_ = false;            // a question waits for the window
};

}  // namespace tessarin
