/*
 * Lets the message handlers drive the main window through the MainWindowView interface without
 * knowing the dialog classes. Most calls pass straight to the window; those that also involve the
 * key dialog, the profile manager or tracing are defined in the source file.
 */
#pragma once

#include <functional>

#include "app/key_dialog_on_demand.h"
#include "mainwindow/main_window/tessarin_dlg.h"
#include "mainwindow/messages/main_window_view.h"

namespace tessarin {

// The main window's CTessarinDlg, with the key dialog it opens, as the message handlers see it.
class DialogView : public MainWindowView {
  public:
    // Only binds references and calls neither dialog. The view owns neither of them, so both must
    // outlive it.
    DialogView(CTessarinDlg& dialog, KeyDialogOnDemand& keyDialog)
        : dialog_(dialog), keyDialog_(keyDialog) {}

    void ShowWithTaskbarButton() override;
    void HideToTray() override;
    void SetModified(bool modified) override { dialog_.SetModified(modified); }
    bool IsModified() const override { return dialog_.IsModified(); }
    void RefreshTexts(int languageIndex) override;
    void RefreshGKeyLooks() override { dialog_.RefreshGKeyLooks(); }
    void ShowBankIndicator(KeyBank bank) override { dialog_.ShowBankIndicator(bank); }
    void MoveFocusAfterRemoval() override { dialog_.MoveFocusAfterRemoval(); }
    void ShowBusyIndicator(bool shown) override { dialog_.ShowBusyIndicator(shown); }
    void ShowBusyFrame(int frame) override { dialog_.ShowBusyFrame(frame); }
    void EndWithBaseCancel() override { dialog_.EndWithBaseCancel(); }
    void ShowActiveProfile(int profile) override;
    void CancelEditors() override;

    // The profile manager, closed with the key dialog.
    void SetCloseProfileManager(std::function<void()> close) {
        // Replaces any callback set before.
        closeProfileManager_ = std::move(close);
    }

  private:
    CTessarinDlg& dialog_;
    KeyDialogOnDemand& keyDialog_;
    // Empty until SetCloseProfileManager is called; CancelEditors tests it, since calling an empty
    // std::function throws.
    std::function<void()> closeProfileManager_;
};

}  // namespace tessarin
