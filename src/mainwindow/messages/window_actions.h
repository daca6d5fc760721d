#pragma once

namespace tessarin {

// What the main window's private messages and timers ask for; each runs on the
// user-interface thread.
class WindowActions {
  public:
    virtual ~WindowActions() = default;

    virtual void ExitSystem() = 0;
    virtual void OpenMainWindow() = 0;
    virtual void CheckFirmware() = 0;
    virtual void ContinueStartup() = 0;
    virtual void RefreshFromActiveProfile() = 0;
    virtual void RefreshBank() = 0;
    virtual void RefreshLanguage(int languageIndex) = 0;
    virtual void CloseEditors() = 0;

    virtual void NextBusyFrame() = 0;              // timer 1050
    virtual void LightingChangedOnKeyboard() = 0;  // timer 1051
    virtual void ProfileChangedOnKeyboard() = 0;   // timer 1056
};

}  // namespace tessarin
