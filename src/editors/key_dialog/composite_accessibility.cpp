/*
 * Gives the key dialog its accessible roles, focus order and spoken names. SetUpKeyboardAccess
 * needs the button, label and control maps filled first, because at() throws on a missing id.
 * RefreshAccessibleTexts is the last step of RefreshTexts and reuses what that has already set,
 * such as the heading and textLanguage_. The remaining methods report tab changes and click the
 * button that matches a given widget.
 */
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "editors/action_list/macro_action_list.h"
#include "editors/key_dialog/control_role.h"
#include "editors/key_dialog/tessarin_dlg_composite.h"
#include "presentation/language/language.h"
#include "presentation/skin/color_static.h"
#include "presentation/skin/focus_frame.h"
#include "presentation/skin/png_button.h"

namespace tessarin {

using namespace composite;

namespace {

QString AccessText(std::u16string text) {
    return QString::fromStdU16String(text);
}

// The drop-down view and the line edit are widgets of their own, so each needs the name too;
// lineEdit() is null unless the combo is editable.
void NameChoiceList(QComboBox& combo, const QString& name) {
    combo.setAccessibleName(name);
    combo.view()->setAccessibleName(name);
    if (QLineEdit* edit = combo.lineEdit()) {
        edit->setAccessibleName(name);
    }
}

}  // namespace

void Tessarin_DlgComposite::SetUpKeyboardAccess() {
    for (int tab : {kTabKey, kTabMacro, kTabMedia, kTabFunction}) {
        SetAccessibleRole(*buttons_.at(tab), QAccessible::PageTab);
    }
    for (int picture : {kPanel, kTitle}) {
        buttons_.at(picture)->setFocusPolicy(Qt::NoFocus);
        SetAccessibleRole(*buttons_.at(picture), QAccessible::Graphic);
    }
    // setTabOrder links one pair at a time, so the 29 ids of kTabOrder make 28 links and the first
    // only becomes previous.
    QWidget* previous = nullptr;
    for (int id : kTabOrder) {
        QWidget* control = controls_.at(id);
        if (previous != nullptr) {
            QWidget::setTabOrder(previous, control);
        }
        previous = control;
    }
    labels_.at(kKeyCheckLabel)->setBuddy(keyCheck_);
    labels_.at(kMouseCheckLabel)->setBuddy(mouseCheck_);
    labels_.at(kRecordDelayLabel)->setBuddy(recordDelayCheck_);
    labels_.at(kMacroNameLabel)->setBuddy(macroCombo_);
    labels_.at(kLoopCountLabel)->setBuddy(loopCount_);
    labels_.at(kMediaHint)->setBuddy(mediaCombo_);
    labels_.at(kFunctionHint)->setBuddy(functionCombo_);
    focusFrame_ = new FocusFrame(*this);
}

void Tessarin_DlgComposite::RefreshAccessibleTexts(int languageIndex) {
    const int index = languageIndex;
    for (const ImageButtonRow& row : kImageButtons) {
        // The record button's caption says what it does now.
        const std::string_view key = row.captionKey.empty() ? row.tooltipKey : row.captionKey;
        // A row with neither key is passed over: the panel and title stay unnamed, and the macro
        // add and delete buttons get their names below.
        if (row.id != kRecord && !key.empty()) {
            buttons_.at(row.id)->setAccessibleName(AccessText(GetLangText(key, index)));
        }
    }
    buttons_.at(kMacroAdd)->setAccessibleName(AccessText(GetLangText("ACC_MACRO_ADD", index)));
    buttons_.at(kMacroDelete)
        ->setAccessibleName(AccessText(GetLangText("ACC_MACRO_DELETE", index)));
    CPngButton& record = *buttons_.at(kRecord);
    const QString recordHint = AccessText(GetLangText("RECORD_STOP_HINT", index));
    record.setAccessibleDescription(recordHint);
    record.RemoveTooltip();
    record.SetTooltip(recordHint, true);

    keyCheck_->setAccessibleName(AccessText(GetLangText("IDS_MACRO_KB_KEY", index)));
    mouseCheck_->setAccessibleName(AccessText(GetLangText("IDS_MACRO_MOU_KEY", index)));
    recordDelayCheck_->setAccessibleName(AccessText(GetLangText("RECORD_DELAY", index)));
    loopCount_->setAccessibleName(AccessText(GetLangText("ACC_LOOP_COUNT", index)));
    NameChoiceList(*mouseCombo_, AccessText(GetLangText("IDS_MACRO_MOU_KEY", index)));
    NameChoiceList(*mediaCombo_, AccessText(GetLangText("ACC_MEDIA_LIST", index)));
    NameChoiceList(*functionCombo_, AccessText(GetLangText("ACC_FUNCTION_LIST", index)));
    NameChoiceList(*macroCombo_, AccessText(GetLangText("ACC_MACRO_LIST", index)));
    // Copies the heading, so RefreshTexts must have set it first, including its macro-only
    // wording.
    setWindowTitle(labels_.at(kHeading)->text());
    NameKeyField();
    // Outside a capture the hint is hidden, so its text can wait until ArmCapture shows it again.
    if (capturing_) {
        ShowCaptureState();
    }
}

void Tessarin_DlgComposite::TellTabsSelected() {
    for (int tab : {kTabKey, kTabMacro, kTabMedia, kTabFunction}) {
        TellSelectionChanged(*buttons_.at(tab));
    }
}

// Matches by pointer; an unknown or disabled receiver is ignored. Returning right after click()
// keeps the loop off buttons_ once the button's handlers have run.
void Tessarin_DlgComposite::PressFocusedButton(QWidget& receiver) {
    for (const auto& [id, button] : buttons_) {
        if (button == &receiver && button->isEnabled()) {
            button->click();
            return;
        }
    }
}

}  // namespace tessarin
