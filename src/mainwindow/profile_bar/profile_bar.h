#pragma once

#include <functional>

class QMenu;

namespace tessarin {

class CTessarinDlg;
class LightingPanel;

// The bottom bar of the main window: the profile buttons, Default, the report-rate buttons
// and the button menu, and how the window follows the keyboard's profile and lighting. On the
// user-interface thread.
class ProfileBar {
  public:
    // The work of other parts of the program; an empty one does nothing (a selection then
    // refuses with 0).
    struct Hooks {
        std::function<int(int profile)> selectProfile{};  // switching the keyboard's profile
        std::function<void()> reloadActiveProfile{};      // its configuration loaded again
        std::function<void()> clearProfileKeys{};         // every key of it back to default
        std::function<void()> apply{};                    // ApplyConfiguration
        std::function<void()> clearKeyLooks{};            // key buttons to their ordinary look
        std::function<void()> refreshKeySummaries{};
        std::function<void()> restoreFromFile{};  // the button menu's commands
        std::function<void()> backupToFile{};
        std::function<void()> programProfiles{};  // "Profiles for programs", when given
    };

    static constexpr int kRestoreCommand = 32776;
    static constexpr int kBackupCommand = 32777;
    static constexpr int kProgramProfilesCommand = 32778;

    ProfileBar(CTessarinDlg& window, LightingPanel& panel, Hooks hooks);

    void SelectProfileButton(int profile);
    void RestoreDefaults();
    void SetReportRate(int index);
    // The profile refresh message's work.
    void RefreshFromActiveProfile();
    // The lighting changed on the keyboard (timer 1051).
    void RefreshLightingFromKeyboard();
    // Checks profile button 0-2 and unchecks the others.
    void ShowActiveProfile(int profile);

    // The button menu at the pointer, run until it closes.
    void OpenButtonMenu();
    // Fills the menu with its two commands in the current language.
    void FillButtonMenu(QMenu& menu);

  private:
    CTessarinDlg& window_;
    LightingPanel& panel_;
    Hooks hooks_;
};

}  // namespace tessarin
