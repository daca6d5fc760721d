/*
 * Passes the key dialog's requests on to the main window and its buttons, and follows the dialog
 * from opening to closing through ShowKeyBeingEdited.
 */
#include "mainwindow/key_picture/main_window_key_host.h"

#include <QTimer>

#include "device/device_state.h"
#include "mainwindow/main_window/g_bank_looks.h"
#include "mainwindow/main_window/tessarin_dlg.h"
#include "presentation/skin/png_button.h"

namespace tessarin {

QRect MainWindowKeyHost::KeyButtonScreenRect(int controlId) const {
    const CPngButton* button = window_.Button(controlId);
    if (button == nullptr) {
        // No such button gives an empty rectangle, which the caller has to expect.
        return {};
    }
    return {button->mapToGlobal(QPoint(0, 0)), button->size()};
}

void MainWindowKeyHost::ShowKeyBeingEdited(int controlId, bool beingEdited) {
    window_.ShowKeyBeingEdited(controlId, beingEdited);
    if (beingEdited) {
        // The job begins when the dialog opens and lasts until it closes, so it covers the whole
        // time of editing.
        dialogJob_ = std::make_unique<WindowJob>();
    } else if (dialogJob_) {
        // A removal closes the dialog and hides the window: what became of the edits is told
        // beside the tray icon.
        const std::unique_ptr<WindowJob> job = std::move(dialogJob_);
        job->TellIfCut("MAIN_TRAY_KEY_DIALOG_CUT");
    }
    if (!beingEdited && whenClosed_) {
        // A zero timer runs the work after the current events, when the dialog's own closing code
        // has returned. With the window as context it is dropped if the window goes first.
        QTimer::singleShot(0, &window_, whenClosed_);
    }
}

void MainWindowKeyHost::ShowKeyAssigned(int controlId, bool assigned) {
    if (CPngButton* button = window_.Button(controlId)) {
        button->SetChecked(assigned, true);
    }
}

void MainWindowKeyHost::SetModified(bool modified) {
    window_.SetModified(modified);
}

void MainWindowKeyHost::RefreshKeySummaries() {
    window_.RefreshKeySummaries();
}

int MainWindowKeyHost::CurrentProfile() const {
    const int profile = GetDeviceState().activeProfile.load();
    // Profiles are 0 to 2; a value such as 3 is reported as -1, no profile.
    return profile >= 0 && profile < 3 ? profile : -1;
}

KeyBank MainWindowKeyHost::CurrentBank() const {
    return CurrentKeyBank();
}

void MainWindowKeyHost::OpenHelp() {
    window_.OpenHelpPage();
}

}  // namespace tessarin
