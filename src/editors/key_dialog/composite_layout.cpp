/*
 * Places the dialog's controls from the skin file and fills them with texts in the chosen
 * language. PlaceControls walks the tables of composite_controls.h and needs all controls to
 * exist. RefreshTexts can run again at any time after that: it sets the table texts first, then
 * overrides those that depend on recording or macro-only mode, refills the choice lists and ends
 * with the accessible names, which read the finished texts.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QLineEdit>
#include <QPalette>

#include <array>

#include "editors/action_list/macro_action_list.h"
#include "editors/key_dialog/composite_pictures.h"
#include "editors/key_dialog/tessarin_dlg_composite.h"
#include "model/keys/media_table.h"
#include "presentation/language/language.h"
#include "presentation/skin/color_static.h"
#include "presentation/skin/placement.h"
#include "presentation/skin/png_button.h"
#include "presentation/skin/text_format.h"

namespace tessarin {

using namespace composite;

namespace {

const QString kTypeface = QStringLiteral("Arial Unicode MS");
constexpr int kCaptionPointSize = 9;
constexpr int kRecordPointSize = 8;
constexpr qreal kLabelPointSize = 10.8;
const QColor kLabelColour(228, 228, 228);
const ButtonTextColours kCaptionColours{.normal = QColor(255, 255, 255),
                                        .over = QColor(255, 130, 0),
                                        .pressed = QColor(255, 155, 4),
                                        .disabled = QColor(127, 127, 127),
                                        .checked = QColor(255, 155, 4)};

// Must keep the order of kMouseRows, since Apply turns the row number into a key id there: row 3
// shows the roll-up text and means kWheelUp.
constexpr std::array<const char*, 5> kMouseRowKeys{
    "IDS_KEYBOARD_MOU_LEFT", "IDS_KEYBOARD_MOU_RIGHT", "IDS_KEYBOARD_MOU_MIDDLE",
    "IDS_KEYBOARD_ROLL_UP", "IDS_KEYBOARD_ROLL_DOWN"};
constexpr int kFunctionRows = 11;

QString Text(std::string_view key, int languageIndex) {
    return QString::fromStdU16String(GetLangText(key, languageIndex));
}

// Fills the list with the texts, keeping the selected row.
void FillRows(QComboBox& combo, const QStringList& rows) {
    // Read before clear(), which resets the index to -1. The blocker keeps that passing change
    // from reaching the combo's listeners, and a list with no selection ends on row 0.
    const int selected = combo.currentIndex();
    const QSignalBlocker blocker(combo);
    combo.clear();
    combo.addItems(rows);
    combo.setCurrentIndex(selected < 0 ? 0 : selected);
}

}  // namespace

void Tessarin_DlgComposite::PlaceControls() {
    for (const ImageButtonRow& row : kImageButtons) {
        CPngButton& button = *buttons_.at(row.id);
        PlaceImageButton(button, SkinFile(), kSection, row.skinKey, CompositeSurfaces(row.set));
        button.SetChecked(false, false);
        const int pointSize = row.id == kRecord ? kRecordPointSize : kCaptionPointSize;
        button.SetTextStyle(!row.captionKey.empty(), pointSize, kTypeface, kCaptionColours,
                            kTextDefaultFormat);
    }
    // The page panel and the title are pictures only.
    buttons_.at(kPanel)->setEnabled(false);
    buttons_.at(kTitle)->setEnabled(false);
    // Puts the panel under its sibling widgets, which it would otherwise cover where they overlap.
    buttons_.at(kPanel)->lower();
    for (const LabelRow& row : kLabels) {
        PlaceControl(*labels_.at(row.id), SkinFile(), kSection, row.skinKey);
    }
    for (const PlacedRow& row : kPlacedControls) {
        PlaceControl(*controls_.at(row.id), SkinFile(), kSection, row.skinKey);
    }
    // Comes after the loops because it reads the geometry of the single-key hint, the panel and
    // the mouse list.
    PlaceCaptureHint();
    ApplyLabelLooks();
}

void Tessarin_DlgComposite::ApplyLabelLooks() {
    QFont font(kTypeface);
    font.setPointSizeF(kLabelPointSize);
    for (const auto& [id, label] : labels_) {
        label->SetTextColour(kLabelColour);
        label->setWordWrap(true);
        if ((id >= kHeading && id <= kFunctionHint) || id == kCaptureHint) {
            label->setFont(font);
        }
    }
    for (QCheckBox* box : {keyCheck_, mouseCheck_, recordDelayCheck_}) {
        box->setText(QString());
        QPalette palette = box->palette();
        palette.setColor(QPalette::WindowText, kLabelColour);
        box->setPalette(palette);
        box->setAutoFillBackground(false);
    }
}

void Tessarin_DlgComposite::RefreshTexts(int languageIndex) {
    // Only 0 to 3 are accepted; -1 or 4, for example, falls back to 0.
    const int index = languageIndex >= 0 && languageIndex <= 3 ? languageIndex : 0;
    // Kept for texts built later outside this method, such as the capture hint and the key field's
    // name.
    textLanguage_ = index;
    for (const ImageButtonRow& row : kImageButtons) {
        CPngButton& button = *buttons_.at(row.id);
        if (!row.captionKey.empty()) {
            button.setText(Text(row.captionKey, index));
        }
        if (!row.tooltipKey.empty()) {
            button.RemoveTooltip();
            button.SetTooltip(Text(row.tooltipKey, index), true);
        }
        button.update();
    }
    // The loop above has just put the idle caption back, so a running recording needs its stop
    // caption again.
    if (recorder_->IsRecording()) {
        buttons_.at(kRecord)->setText(Text("MACRO_ACTION_STOP_RECORD", index));
    }
    for (const LabelRow& row : kLabels) {
        if (!row.textKey.empty()) {
            labels_.at(row.id)->setText(Text(row.textKey, index));
        }
    }
    // Blanks three tabs and leaves the macro tab's caption; done after the loops, which would
    // otherwise write the texts back.
    if (macroOnly_) {
        for (int id : {kTabKey, kTabMedia, kTabFunction}) {
            buttons_.at(id)->setText(QString());
        }
        labels_.at(kHeading)->setText(Text("MACRO_EDIT_TISHI", index));
    }
    FillChoiceLists(index);
    // The key's name depends on the language too. It must be set before RefreshAccessibleTexts,
    // where NameKeyField reads the field.
    if (pageKind_ == kActionKey && keyCheck_->isChecked() && capturedKeyId_ != 0) {
        keyField_->setText(QString::fromStdU16String(KeyName(static_cast<KeyId>(capturedKeyId_))));
    }
    actionList_->RefreshTexts(index);
    UpdateMemoryMeter();
    RefreshAccessibleTexts(index);
}

void Tessarin_DlgComposite::FillChoiceLists(int languageIndex) {
    const int index = languageIndex;
    QStringList mouseRows;
    for (const char* key : kMouseRowKeys) {
        mouseRows << Text(key, index);
    }
    FillRows(*mouseCombo_, mouseRows);
    QStringList mediaRows;
    // Rows follow MediaTable, because the row number itself is stored as the parameter; reordering
    // the table would change what stored rows mean.
    for (const MediaFunction& media : MediaTable()) {
        mediaRows << QString::fromStdU16String(KeyName(media.keyId));
    }
    FillRows(*mediaCombo_, mediaRows);
    QStringList functionRows;
    // The language keys count from 1 but the rows from 0, so FUNC_KEY_DESC1 is row 0 and
    // FUNC_KEY_DESC11 is row 10.
    for (int row = 1; row <= kFunctionRows; ++row) {
        functionRows << Text("FUNC_KEY_DESC" + std::to_string(row), index);
    }
    FillRows(*functionCombo_, functionRows);
}

}  // namespace tessarin
