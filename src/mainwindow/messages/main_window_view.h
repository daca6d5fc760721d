#pragma once

#include "device/events/main_window_port.h"

namespace tessarin {

// What the message handlers do to the main window. The program plugs in its CTessarinDlg;
// tests use a double.
class MainWindowView {
  public:
    virtual ~MainWindowView() = default;

    virtual void ShowWithTaskbarButton() = 0;
    virtual void HideToTray() = 0;
    virtual void SetModified(bool modified) = 0;
    virtual bool IsModified() const = 0;
    virtual void RefreshTexts(int languageIndex) = 0;
    virtual void RefreshGKeyLooks() = 0;
    virtual void ShowBankIndicator(KeyBank bank) = 0;
    virtual void MoveFocusAfterRemoval() = 0;
    virtual void ShowBusyIndicator(bool shown) = 0;
    virtual void ShowBusyFrame(int frame) = 0;
    virtual void EndWithBaseCancel() = 0;
    // Checks profile button 0-2 and unchecks the others; the key buttons follow the profile.
    virtual void ShowActiveProfile(int profile) = 0;
    // Cancels the key dialog when it is open.
    virtual void CancelEditors() = 0;
};

}  // namespace tessarin
