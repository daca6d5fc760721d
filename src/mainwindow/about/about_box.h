#pragma once

#include <QPointer>
#include <QString>

#include "mainwindow/about/about_dialog.h"

namespace tessarin {

// The one About box of the process, shown modeless; at most one at a time.
class AboutBox {
  public:
    AboutBox(QString linkAddress, CAboutDlg::Openers openers)
        : linkAddress_(std::move(linkAddress)), openers_(std::move(openers)) {}
    ~AboutBox() { Close(); }
    AboutBox(const AboutBox&) = delete;
    AboutBox& operator=(const AboutBox&) = delete;

    // Opens the box in the current language; nothing when it is open already.
    void Show();
    bool IsOpen() const { return !dialog_.isNull(); }
    // The box's language refresh, when it is open.
    void RefreshTexts(int languageIndex);
    // Ends the box as its Cancel does; its window is destroyed.
    void Close();

    CAboutDlg* Dialog() const { return dialog_.data(); }

  private:
    QString linkAddress_;
    CAboutDlg::Openers openers_;
    QPointer<CAboutDlg> dialog_;
};

}  // namespace tessarin
