/*
 * Builds the About dialog once and fills in its texts separately, so the owner must call
 * RefreshTexts before showing it and again when the language changes. Mouse clicks and keys on the
 * link both end in OpenLink, which hands the address to a callback; the dialog opens nothing
 * itself.
 */
#include "mainwindow/about/about_dialog.h"

#include <QKeyEvent>
#include <QVBoxLayout>

#include <string>
#include <string_view>

#include "platform/desktop/web_link.h"
#include "presentation/language/language.h"

namespace tessarin {
namespace {

QString Text(std::string_view key, int languageIndex) {
    const std::u16string text = GetLangText(key, languageIndex);
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

// The child widgets belong to the dialog through their parent, so the raw pointers need no delete.
CAboutDlg::CAboutDlg(const QString& linkAddress, Openers openers, QWidget* parent)
    : QDialog(parent),
      linkAddress_(linkAddress),
      openers_(std::move(openers)),
      copyright_(new ColorStatic(this)),
      description_(new ColorStatic(this)),
      link_(new QLabel(this)),
      ok_(new QPushButton(this)) {
    copyright_->setWordWrap(true);
    description_->setWordWrap(true);
    copyright_->SetTextColour(Qt::black);
    description_->SetTextColour(Qt::black);
    link_->setTextFormat(Qt::RichText);
    link_->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // With this on, QLabel would open the address by itself and would not emit linkActivated.
    link_->setOpenExternalLinks(false);
    // The address becomes part of rich text, so characters such as & or a quote must not be read
    // as markup.
    const QString escaped = linkAddress.toHtmlEscaped();
    link_->setText(QStringLiteral("<a href=\"%1\">%1</a>").arg(escaped));
    QObject::connect(link_, &QLabel::linkActivated, this,
                     [this](const QString& address) { OpenLink(address); });
    ok_->setDefault(true);
    QObject::connect(ok_, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(description_);
    layout->addWidget(copyright_);
    layout->addWidget(link_);
    layout->addWidget(ok_, 0, Qt::AlignRight);
    setTabOrder(link_, ok_);
}

void CAboutDlg::RefreshTexts(int languageIndex) {
    setWindowTitle(Text("LANG_ABOUT_TITLE", languageIndex));
    description_->setText(Text("GUANYU_JIESHAO", languageIndex));
    copyright_->setText(Text("GUANYU_BANQUAN", languageIndex));
    ok_->setText(Text("LANG_ABOUT_OK", languageIndex));
    copyright_->SetTextColour(Qt::black);
    description_->SetTextColour(Qt::black);
}

void CAboutDlg::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        // F1 is accepted even without a help callback, so it does not travel on to a parent.
        if (openers_.help) {
            openers_.help();
        }
        event->accept();
        return;
    }
    // The link label passes the keys on until Tab has put the focus on the link inside it;
    // they open the link all the same rather than pressing OK.
    const int key = event->key();
    if (link_->hasFocus() &&
        (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
        OpenLink(linkAddress_);
        event->accept();
        return;
    }
    // The base class handles what is left, such as Enter for the default button and Escape for
    // closing.
    QDialog::keyPressEvent(event);
}

// An address that IsWebLink turns down is dropped silently, as is a click when no link callback
// was given.
void CAboutDlg::OpenLink(const QString& address) {
    if (IsWebLink(address) && openers_.link) {
        openers_.link(address);
    }
}

}  // namespace tessarin
