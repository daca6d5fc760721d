#pragma once

#include <functional>
#include <memory>

#include "editors/key_dialog/key_dialog_host.h"
#include "platform/window/window_job.h"

namespace tessarin {

class CTessarinDlg;

// The main window as the key dialog reaches it.
class MainWindowKeyHost : public KeyDialogHost {
  public:
    explicit MainWindowKeyHost(CTessarinDlg& window) : window_(window) {}

    // Runs once the event loop is free after the key dialog closed.
    void SetWhenDialogClosed(std::function<void()> work) { whenClosed_ = std::move(work); }

    QRect KeyButtonScreenRect(int controlId) const override;
    void ShowKeyBeingEdited(int controlId, bool beingEdited) override;
    void ShowKeyAssigned(int controlId, bool assigned) override;
    void SetModified(bool modified) override;
    void RefreshKeySummaries() override;
    int CurrentProfile() const override;
    KeyBank CurrentBank() const override;
    void OpenHelp() override;

  private:
    CTessarinDlg& window_;
    std::function<void()> whenClosed_;
    std::unique_ptr<WindowJob> dialogJob_;  // while the key dialog is open
};

}  // namespace tessarin
