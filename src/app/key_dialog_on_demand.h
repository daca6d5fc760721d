#pragma once

#include <memory>

#include "editors/key_dialog/tessarin_dlg_composite.h"

class QWidget;

namespace tessarin {

// The key assignment dialog, built the first time it is wanted: start-up does not pay for a
// dialog that many runs never open. Until then it counts as closed.
class KeyDialogOnDemand {
  public:
    KeyDialogOnDemand(KeyDialogHost& host, QWidget* parent) : host_(host), parent_(parent) {}

    // The dialog, built now when it was not.
    Tessarin_DlgComposite& Dialog();
    bool IsBuilt() const { return dialog_ != nullptr; }

    int OpenForKey(int buttonId) { return Dialog().OpenForKey(buttonId); }
    // Always 1, as the dialog's own.
    int CloseIfOpen() { return dialog_ ? dialog_->CloseIfOpen() : 1; }
    bool IsOpen() const { return dialog_ && dialog_->IsOpen(); }
    bool IsVisible() const { return dialog_ && dialog_->isVisible(); }
    void RefreshTexts(int languageIndex);

  private:
    KeyDialogHost& host_;
    QWidget* parent_;
    std::unique_ptr<Tessarin_DlgComposite> dialog_;
};

}  // namespace tessarin
