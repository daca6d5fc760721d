#pragma once

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QString>

#include <functional>

#include "presentation/skin/color_static.h"

namespace tessarin {

// The About box: the copyright and description labels in black, the web address of the
// skin's "Link" as a link, and OK. OK, Cancel and closing end it; F1 opens the help. Tab goes
// between the link and OK; Enter or Space on the link opens it.
class CAboutDlg : public QDialog {
  public:
    struct Openers {
        std::function<void()> help;
        std::function<void(const QString& address)> link;  // only given web addresses
    };

    CAboutDlg(const QString& linkAddress, Openers openers, QWidget* parent = nullptr);

    // The language refresh: caption, labels and OK in the language of the index 0 to 3.
    void RefreshTexts(int languageIndex);

    ColorStatic& Copyright() { return *copyright_; }
    ColorStatic& Description() { return *description_; }
    QLabel& Link() { return *link_; }
    QPushButton& OkButton() { return *ok_; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void OpenLink(const QString& address);

    QString linkAddress_;
    Openers openers_;
    ColorStatic* copyright_;    // 1205
    ColorStatic* description_;  // 1206
    QLabel* link_;              // 1124
    QPushButton* ok_;           // 1
};

}  // namespace tessarin
