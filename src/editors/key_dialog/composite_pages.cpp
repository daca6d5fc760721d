/*
 * Switches the dialog between its pages and, on the key page, between a key and a mouse function.
 * pageKind_ is the kind of action being edited and decides the page: OnTab changes it and calls
 * ShowPage, which fills the page, starts or stops key capture, and leaves visibility, tabs and
 * focus to ShowPageControls. The key page serves two kinds, kActionDefault and kActionKey, and
 * several branches exist only to keep these apart.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include <algorithm>

#include "editors/key_dialog/composite_pictures.h"
#include "editors/key_dialog/tessarin_dlg_composite.h"
#include "presentation/skin/png_button.h"

namespace tessarin {

using namespace composite;

namespace {

// Gives the row in the mouse list, or -1 for a key id that is not a mouse function; ShowPage uses
// the sign to tell the two apart.
int MouseRowOf(std::uint32_t keyId) {
    const auto found = std::find(kMouseRows.begin(), kMouseRows.end(), keyId);
    return found == kMouseRows.end() ? -1 : static_cast<int>(found - kMouseRows.begin());
}

}  // namespace

void Tessarin_DlgComposite::SetPanelSet(PictureSet set) {
    buttons_.at(kPanel)->SetStatePictures(CompositeSurfaces(set), true);
}

// With opening true, as Initialise calls it, initialParameter_ is turned into the page's contents.
// From OnTab it is false, and what was chosen on the page earlier stays.
void Tessarin_DlgComposite::ShowPage(bool opening) {
    Page page = Page::SingleKey;
    if (pageKind_ == kActionMacro) {
        page = Page::Macro;
        SetPanelSet(PictureSet::Macro);
        StopCapture();
        const auto wanted = static_cast<std::uint16_t>(initialParameter_ & 0xFFFFu);
        if (opening) {
            // An id of 0 names no macro and is not looked up. When nothing is found the maximum
            // turns the answer into 0, the first macro; with no macros at all, -1 leaves none
            // current.
            const int found = wanted == 0 ? -1 : macros_.FindById(wanted);
            SelectMacro(macros_.Empty() ? -1 : std::max(found, 0));
            SetActionButtonsEnabled();
        } else if (firstShow_) {
            // The macro page was reached by its tab, so no assignment has chosen a macro yet. The
            // first macro is offered once; later visits leave the selection alone.
            firstShow_ = false;
            if (currentMacro_ < 0 && !macros_.Empty()) {
                SelectMacro(0);
            }
        }
    } else if (pageKind_ == kActionMedia || pageKind_ == kActionFunction) {
        const bool media = pageKind_ == kActionMedia;
        page = media ? Page::Media : Page::Function;
        SetPanelSet(media ? PictureSet::Media : PictureSet::Function);
        StopCapture();
        recorder_->Stop();
        QComboBox& combo = media ? *mediaCombo_ : *functionCombo_;
        // For these two kinds the parameter is the row in the list. One past the end is ignored,
        // and row 0, set by Initialise, stays selected.
        if (opening && initialParameter_ < static_cast<std::uint32_t>(combo.count())) {
            combo.setCurrentIndex(static_cast<int>(initialParameter_));
        }
    } else {
        SetPanelSet(PictureSet::Key);
        recorder_->Stop();
        StartCapture();
        if (opening) {
            // Only a key assignment's parameter is a key id.
            capturedKeyId_ = pageKind_ == kActionKey ? initialParameter_ : 0;
        }
        const int mouseRow = MouseRowOf(capturedKeyId_);
        if (pageKind_ == kActionKey && mouseRow >= 0) {
            mouseCombo_->setCurrentIndex(mouseRow);
            ChooseKeyOrMouse(true);
        } else {
            if (pageKind_ == kActionKey && capturedKeyId_ != 0) {
                keyField_->setText(
                    QString::fromStdU16String(KeyName(static_cast<KeyId>(capturedKeyId_))));
            }
            // ChooseKeyOrMouse(false) would set these four controls alike, but it also makes
            // pageKind_ kActionKey. A key with its default function must stay kActionDefault until
            // something is chosen.
            keyField_->setEnabled(true);
            mouseCombo_->setEnabled(false);
            keyCheck_->setChecked(true);
            mouseCheck_->setChecked(false);
        }
    }
    ShowPageControls(page);
    ShowCaptureState();
}

void Tessarin_DlgComposite::ShowPageControls(Page page) {
    const auto show = [this](std::span<const int> ids, bool shown) {
        for (int id : ids) {
            controls_.at(id)->setVisible(shown);
        }
    };
    show(kSingleKeyControls, page == Page::SingleKey);
    show(kMacroControls, page == Page::Macro);
    show(kMediaControls, page == Page::Media);
    show(kFunctionControls, page == Page::Function);
    // Comes after the four passes above, so that none of them can bring these hints back.
    if (macroOnly_) {
        for (int id : {kSingleHint, kMediaHint, kFunctionHint}) {
            controls_.at(id)->hide();
        }
    }
    buttons_.at(kTabKey)->SetChecked(page == Page::SingleKey, true);
    buttons_.at(kTabMacro)->SetChecked(page == Page::Macro, true);
    buttons_.at(kTabMedia)->SetChecked(page == Page::Media, true);
    buttons_.at(kTabFunction)->SetChecked(page == Page::Function, true);
    TellTabsSelected();
    switch (page) {
        case Page::SingleKey:
            keyField_->setFocus();
            break;
        case Page::Media:
            mediaCombo_->setFocus();
            break;
        case Page::Function:
            functionCombo_->setFocus();
            break;
        case Page::Macro:
            break;
    }
}

void Tessarin_DlgComposite::ChooseKeyOrMouse(bool mouse) {
    keyField_->setEnabled(!mouse);
    mouseCombo_->setEnabled(mouse);
    keyCheck_->setChecked(!mouse);
    mouseCheck_->setChecked(mouse);
    // Clicking either check box is a choice, so an entry that was kActionDefault becomes a key
    // assignment here.
    pageKind_ = kActionKey;
    ShowCaptureState();
}

void Tessarin_DlgComposite::OnTab(int controlId) {
    int wanted = kActionKey;
    switch (controlId) {
        case kTabMacro:
            wanted = kActionMacro;
            break;
        case kTabMedia:
            wanted = kActionMedia;
            break;
        case kTabFunction:
            wanted = kActionFunction;
            break;
        default:
            break;
    }
    // kActionDefault has no tab of its own and counts as the key page. Without this, clicking the
    // key tab would turn a default entry into a key assignment and enable Apply.
    const bool alreadyShown = wanted == kActionKey
                                  ? pageKind_ == kActionDefault || pageKind_ == kActionKey
                                  : pageKind_ == wanted;
    if (alreadyShown) {
        return;
    }
    pageKind_ = wanted;
    ShowPage(false);
    SetApplyEnabled(true);
}

void Tessarin_DlgComposite::OnClear() {
    OnTab(kTabKey);
    // Coming from another page, OnTab has just set kActionKey. Any other kind here means the key
    // page was already showing kActionDefault, and there is nothing to clear.
    if (pageKind_ != kActionKey) {
        return;
    }
    keyField_->clear();
    pageKind_ = kActionDefault;
    keyField_->setEnabled(true);
    mouseCombo_->setEnabled(false);
    keyCheck_->setChecked(true);
    mouseCheck_->setChecked(false);
    ShowCaptureState();
}

}  // namespace tessarin
