#pragma once

#include "mainwindow/main_window/tessarin_dlg.h"
#include "mainwindow/messages/main_window_view.h"

namespace tessarin {

// The main window's CTessarinDlg as the message handlers see it.
class DialogView : public MainWindowView {
  public:
    explicit DialogView(CTessarinDlg& dialog) : dialog_(dialog) {}

    void ShowWithTaskbarButton() override;
    void HideToTray() override;
    void SetModified(bool modified) override { dialog_.SetModified(modified); }
    bool IsModified() const override { return dialog_.IsModified(); }
    void RefreshTexts(int languageIndex) override { dialog_.RefreshTexts(languageIndex); }
    void RefreshGKeyLooks() override { dialog_.RefreshGKeyLooks(); }
    void ShowBankIndicator(KeyBank bank) override { dialog_.ShowBankIndicator(bank); }
    void MoveFocusAfterRemoval() override { dialog_.MoveFocusAfterRemoval(); }
    void ShowBusyIndicator(bool shown) override { dialog_.ShowBusyIndicator(shown); }
    void ShowBusyFrame(int frame) override { dialog_.ShowBusyFrame(frame); }
    void EndWithBaseCancel() override { dialog_.EndWithBaseCancel(); }
    void ShowActiveProfile(int profile) override;

  private:
    CTessarinDlg& dialog_;
};

}  // namespace tessarin
