/*
 * Keeps a single About dialog through a guarded pointer, which turns null when Qt destroys the
 * dialog, so a box closed by the user counts as closed without further notice.
 */
#include "mainwindow/about/about_box.h"

#include "platform/window/event_trace.h"
#include "presentation/language/language.h"

namespace tessarin {
namespace {

constexpr int kLanguageIndexCount = 4;

}  // namespace

void AboutBox::Show() {
    if (IsOpen()) {
        return;
    }
    auto* dialog = new CAboutDlg(linkAddress_, openers_);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(dialog, &QDialog::finished, dialog, &QObject::deleteLater);
    dialog_ = dialog;
    const int index = GetLanguageIndex();
    // An index of 4 or more falls back to language 0.
    dialog->RefreshTexts(index < kLanguageIndexCount ? index : 0);
    dialog->setModal(false);
    dialog->show();
    TraceEvent("about shown");
}

void AboutBox::RefreshTexts(int languageIndex) {
    if (IsOpen()) {
        dialog_->RefreshTexts(languageIndex);
    }
}

void AboutBox::Close() {
    if (IsOpen()) {
        CAboutDlg* dialog = dialog_.data();
        // Cleared before the dialog goes, so that IsOpen already answers false to anything that
        // runs while it is hidden and deleted.
        dialog_.clear();
        dialog->hide();
        delete dialog;
    }
}

}  // namespace tessarin
