/*
 * Builds the key assignment dialog once and then opens and closes it for one key at a time.
 * ShowForKey checks that the key can be edited, and Initialise loads the skin, the macros and the
 * key's entry and shows the matching page. While the dialog is open, eventFilter sees the
 * application's events first and hands keys to the capture. accept, reject and the window's close
 * button all end in Closing, which undoes what Initialise set up, so the same object can be opened
 * again.
 */
#include "editors/key_dialog/tessarin_dlg_composite.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QScreen>

#include <cstdlib>
#include <mutex>
#include <utility>

#include "editors/action_list/macro_action_list.h"
#include "editors/key_dialog/composite_pictures.h"
#include "editors/key_dialog/dialog_placement.h"
#include "editors/key_dialog/key_slot_for_button.h"
#include "editors/key_dialog/on_screen_keyboard.h"
#include "editors/key_dialog/record_delay_setting.h"
#include "model/profile/model_state.h"
#include "presentation/language/language.h"
#include "presentation/skin/color_static.h"
#include "presentation/skin/png_button.h"
#include "shell/app_paths.h"

namespace tessarin {

using namespace composite;

namespace {

std::filesystem::path CompositeSkinFile() {
    return GetAppPaths().programFolder / "Skins" / "Composite.ini";
}

// Qt has separate codes for the main Enter key and the one on the number pad.
bool IsEnterOrEscape(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape;
}

}  // namespace

// Until SetMissingPictureAction replaces it, the action for a missing picture ends the process.
Tessarin_DlgComposite::Tessarin_DlgComposite(KeyDialogHost& host, QWidget* parent)
    : CBaseDialog(CompositeSkinFile(), parent),
      host_(host),
      clock_(MonotonicMilliseconds),
      missingPicture_([] { std::exit(0); }) {
    const auto known = KnownOnScreenKeyboards();
    onScreenKeyboards_.assign(known.begin(), known.end());
    setModal(true);
    CreateControls();
}

Tessarin_DlgComposite::~Tessarin_DlgComposite() {
    // The filter goes first: the application must not call into an object that is being taken
    // apart.
    qApp->removeEventFilter(this);
    StopCapture();
    // The recorder was built on the action list and the Record button, so it goes while both still
    // exist.
    recorder_.reset();
    // The children outlive this object's members: nothing they do while they go may reach it.
    actionList_->SetApplyEnabler({});
    actionList_->SetStopRecording({});
    // children() gives direct children only. The combo's line edit belongs to the combo, which is
    // why it is disconnected separately below.
    for (QObject* child : children()) {
        QObject::disconnect(child, nullptr, this, nullptr);
    }
    QObject::disconnect(macroCombo_->lineEdit(), nullptr, this, nullptr);
}

// Every control is entered in controls_ under its id, buttons and labels also in maps of their
// own. The buttons must come before the recorder and the connections, which look them up with at()
// and would throw for a missing id.
void Tessarin_DlgComposite::CreateControls() {
    for (const ImageButtonRow& row : kImageButtons) {
        auto* button = new CPngButton(this);
        button->setObjectName(QString::number(row.id));
        buttons_[row.id] = button;
        controls_[row.id] = button;
    }
    for (const LabelRow& row : kLabels) {
        auto* label = new ColorStatic(this);
        label->setObjectName(QString::number(row.id));
        labels_[row.id] = label;
        controls_[row.id] = label;
    }
    auto* captureHint = new ColorStatic(this);
    captureHint->setObjectName(QString::number(kCaptureHint));
    captureHint->hide();
    labels_[kCaptureHint] = captureHint;
    controls_[kCaptureHint] = captureHint;
    const auto add = [this](int id, auto* widget) {
        widget->setObjectName(QString::number(id));
        controls_[id] = widget;
        return widget;
    };
    keyField_ = add(kKeyField, new QLineEdit(this));
    // Shows the name of the captured key and takes no typed text.
    keyField_->setReadOnly(true);
    keyCheck_ = add(kKeyCheck, new QCheckBox(this));
    mouseCheck_ = add(kMouseCheck, new QCheckBox(this));
    recordDelayCheck_ = add(kRecordDelay, new QCheckBox(this));
    mouseCombo_ = add(kMouseCombo, new QComboBox(this));
    mediaCombo_ = add(kMediaCombo, new QComboBox(this));
    functionCombo_ = add(kFunctionCombo, new QComboBox(this));
    macroCombo_ = add(kMacroCombo, new QComboBox(this));
    macroCombo_->setEditable(true);
    // Otherwise Enter in the field could add a row to the combo that has no macro in macros_.
    macroCombo_->setInsertPolicy(QComboBox::NoInsert);
    // The field holds the name as typed: another macro's name must not complete it.
    macroCombo_->setCompleter(nullptr);
    macroCombo_->lineEdit()->setMaxLength(static_cast<int>(kMacroNameUnits) - 1);
    loopCount_ = add(kLoopCount, new QLineEdit(this));
    // Five digits at most keep the number far inside an int; empty is allowed so that the field
    // can be cleared before a new number is typed.
    loopCount_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,5}")), this));
    actionList_ = add(kActionList, new MacroActionList(this));
    // The recorder asks for the clock and the delay flag at the time of use, so SetTickSource and
    // the check box still take effect after construction.
    recorder_ = std::make_unique<MacroRecorder>(
        *actionList_, [this] { return clock_(); }, [this] { return recordDelayFlag_; },
        *buttons_.at(kRecord));

    // The meter has to follow the rows on screen, which are not yet in macros_, so it is measured
    // anew at each call from the list.
    actionList_->SetApplyEnabler([this] {
        SetApplyEnabled(true);
        UpdateMemoryMeter();
    });
    actionList_->SetStopRecording([this] { recorder_->Stop(); });
    recorder_->SetStateChanged([this](bool recording) {
        const char* key = recording ? "MACRO_ACTION_STOP_RECORD" : "MACRO_ACTION_RECORD";
        buttons_.at(kRecord)->setText(QString::fromStdU16String(LangText(key)));
        buttons_.at(kRecord)->update();
        // While recording, the current macro must not change, or the recorded rows would end up in
        // another one.
        for (int id : {kMacroAdd, kMacroDelete, kMacroCombo}) {
            controls_.at(id)->setEnabled(!recording);
        }
        // The button's text tells whether a recording runs, so its checked look is always taken
        // off.
        buttons_.at(kRecord)->SetChecked(false, true);
    });

    const auto onClick = [this](int id, auto handler) {
        QObject::connect(buttons_.at(id), &CPngButton::clicked, this, handler);
    };
    for (int tab : {kTabKey, kTabMacro, kTabMedia, kTabFunction}) {
        onClick(tab, [this, tab] { OnTab(tab); });
    }
    onClick(kClear, [this] { OnClear(); });
    onClick(kOnScreenKeyboard, [this] {
        // Its keys reach the capture as the keyboard's do.
        ArmCapture();
        StartOnScreenKeyboard(onScreenKeyboards_);
    });
    onClick(kExit, [this] { reject(); });
    onClick(kOk, [this] { accept(); });
    onClick(kCancel, [this] { reject(); });
    onClick(kApply, [this] { Apply(); });
    onClick(kMacroAdd, [this] { OnAddMacro(); });
    onClick(kMacroDelete, [this] { OnDeleteMacro(); });
    onClick(kRecord, [this] { recorder_->Toggle(); });
    onClick(kDeleteAction, [this] { actionList_->DeleteSelectedRow(); });
    onClick(kClearActions, [this] { actionList_->DeleteAllRowsAsking(); });
    onClick(kMoveTop, [this] { actionList_->MoveSelectedRow(RowMove::Top); });
    onClick(kMoveUp, [this] { actionList_->MoveSelectedRow(RowMove::Up); });
    onClick(kMoveDown, [this] { actionList_->MoveSelectedRow(RowMove::Down); });
    onClick(kMoveBottom, [this] { actionList_->MoveSelectedRow(RowMove::Bottom); });
    // clicked comes from the person only; setChecked in ChooseKeyOrMouse and ShowPage does not
    // emit it.
    QObject::connect(keyCheck_, &QCheckBox::clicked, this, [this] { ChooseKeyOrMouse(false); });
    QObject::connect(mouseCheck_, &QCheckBox::clicked, this, [this] { ChooseKeyOrMouse(true); });
    QObject::connect(recordDelayCheck_, &QCheckBox::clicked, this,
                     [this] { OnRecordDelayClicked(); });
    // This signal also comes when code changes the selection, which is what refillGuard_ is for.
    QObject::connect(macroCombo_, &QComboBox::currentIndexChanged, this,
                     [this](int index) { OnMacroSelected(index); });
    // textEdited is emitted for typing only, so the setText in OnMacroNameTyped does not call it
    // again.
    QObject::connect(macroCombo_->lineEdit(), &QLineEdit::textEdited, this,
                     [this](const QString& text) { OnMacroNameTyped(text); });
    QObject::connect(loopCount_, &QLineEdit::textEdited, this, [this] { OnLoopCountEdited(); });
    QObject::connect(keyField_, &QLineEdit::textChanged, this, [this] { NameKeyField(); });
    SetUpKeyboardAccess();
}

void Tessarin_DlgComposite::SetMissingPictureAction(std::function<void()> action) {
    missingPicture_ = std::move(action);
}

void Tessarin_DlgComposite::SetTickSource(TickSource clock) {
    clock_ = std::move(clock);
}

void Tessarin_DlgComposite::SetOnScreenKeyboards(std::vector<std::filesystem::path> programs) {
    onScreenKeyboards_ = std::move(programs);
}

// Gives null for an unknown id, where the dialog's own at() look-ups throw.
QWidget* Tessarin_DlgComposite::Control(int controlId) const {
    const auto found = controls_.find(controlId);
    return found == controls_.end() ? nullptr : found->second;
}

CPngButton* Tessarin_DlgComposite::Button(int controlId) const {
    const auto found = buttons_.find(controlId);
    return found == buttons_.end() ? nullptr : found->second;
}

// Waits until the dialog is closed and gives QDialog::Accepted or Rejected; -1, which is neither,
// means that it did not open.
int Tessarin_DlgComposite::OpenForKey(int buttonId) {
    if (!ShowForKey(buttonId)) {
        return -1;
    }
    return exec();
}

// Nothing is changed until all checks have passed. Refused when a dialog is already open, when the
// button has no key slot, when the profile is unknown (-1) or out of range, and when the model has
// no image.
bool Tessarin_DlgComposite::ShowForKey(int buttonId) {
    if (IsOpen()) {
        return false;
    }
    const int profile = host_.CurrentProfile();
    const std::optional<KeySlot> slot = KeySlotForButton(buttonId, host_.CurrentBank());
    if (!slot || profile < 0 || profile >= static_cast<int>(kProfileCount)) {
        return false;
    }
    {
        // Initialise takes the entry from the image without a check of its own, so an absent image
        // has to be caught here. The lock ends with this block because Initialise takes it again.
        std::lock_guard lock(ModelLock());
        if (!Model().image) {
            return false;
        }
    }
    macroOnly_ = buttonId == kMacroOnlyButton;
    slot_ = *slot;
    profile_ = profile;
    buttonId_ = buttonId;
    host_.ShowKeyBeingEdited(buttonId_, true);
    if (!Initialise()) {
        // The key's look is put back before the action, which by default does not return.
        host_.ShowKeyBeingEdited(buttonId_, false);
        missingPicture_();
        return false;
    }
    show();
    return true;
}

int Tessarin_DlgComposite::CloseIfOpen() {
    if (IsOpen()) {
        reject();
    }
    return 1;
}

// applyEnabled_ mirrors the button's state, so both are set here and nowhere else in this code.
void Tessarin_DlgComposite::SetApplyEnabled(bool enabled) {
    buttons_.at(kApply)->setEnabled(enabled);
    applyEnabled_ = enabled;
}

void Tessarin_DlgComposite::SetActionButtonsEnabled() {
    const bool current = currentMacro_ >= 0 && !macros_.Empty();
    for (int id : kActionButtons) {
        buttons_.at(id)->setEnabled(current);
    }
}

// Brings the dialog from closed to ready. Skin and pictures come first, as the only steps that can
// fail; on failure openCount_ is back at its old value and the event filter is not installed.
bool Tessarin_DlgComposite::Initialise() {
    if (!LoadSkin()) {
        return false;
    }
    ++openCount_;
    if (!LoadCompositePictures(size())) {
        --openCount_;
        return false;
    }
    PlaceControls();
    // Storing what was read settles the flag at 0 or 1: a stored 10 becomes 0, and a missing entry
    // is written as 0.
    recordDelayFlag_ = StoreRecordDelaySetting(ReadRecordDelaySetting());
    recordDelayCheck_->setChecked(recordDelayFlag_ == 1);
    FillChoiceLists(GetLanguageIndex());
    mediaCombo_->setCurrentIndex(0);
    functionCombo_->setCurrentIndex(0);
    mouseCombo_->setCurrentIndex(0);
    loopCount_->setText(QStringLiteral("1"));
    recorder_->Stop();
    {
        std::lock_guard lock(ModelLock());
        macros_.Load(Model().macros);
    }
    FillMacroCombo();
    // FillMacroCombo has just cleared the selection, so this is -1 until ShowPage selects a macro.
    currentMacro_ = macroCombo_->currentIndex();
    SetActionButtonsEnabled();
    SetApplyEnabled(false);
    firstShow_ = true;
    {
        // The reference into the image is used under the lock only; type and parameter are taken
        // out for later.
        std::lock_guard lock(ModelLock());
        const KeyAction& entry =
            Model().image->entries[EntryIndex(static_cast<std::size_t>(profile_), slot_)];
        pageKind_ = entry.type;
        initialParameter_ = entry.parameter;
    }
    // Set both ways because an earlier opening may have left these buttons disabled.
    for (int id : {kTabKey, kTabMedia, kTabFunction, kClear}) {
        buttons_.at(id)->setEnabled(!macroOnly_);
    }
    if (macroOnly_) {
        // Whatever kind the entry has, a macro-only button opens on the macro page, and its tabs
        // offer no way to another.
        pageKind_ = kActionMacro;
        for (int id : {kTabKey, kTabMedia, kTabFunction, kTitle, kClear}) {
            CPngButton& button = *buttons_.at(id);
            button.SetStatePictures(CompositeSurfaces(PictureSet::MacroOnly), true);
        }
    }
    // Removes the key left from an earlier opening before ShowPage puts in the present one.
    capturedKeyId_ = 0;
    keyField_->clear();
    ShowPage(true);
    // Filling the page may have enabled Apply through the action list's callback, yet nothing has
    // been changed so far.
    SetApplyEnabled(false);
    PlaceBesideKeyButton();
    UpdateMemoryMeter();
    // Installed on the application, since key events go to the focused child and not to the
    // dialog. Closing takes it off again.
    qApp->installEventFilter(this);
    RefreshTexts(GetLanguageIndex());
    return true;
}

void Tessarin_DlgComposite::PlaceBesideKeyButton() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // The fixed rectangle stands in when Qt reports no screen.
    const QRect screenRect = screen != nullptr ? screen->geometry() : QRect(0, 0, 1024, 768);
    if (macroOnly_) {
        move(PlaceCentred(size(), screenRect));
        return;
    }
    move(PlaceBesideKey(host_.KeyButtonScreenRect(buttonId_), size(), screenRect));
}

// Capture and recording stop before the rows and macros they work on are emptied. openCount_ goes
// down before the callers run done(), so a further accept or reject finds the dialog closed and
// returns.
void Tessarin_DlgComposite::Closing() {
    qApp->removeEventFilter(this);
    StopCapture();
    recorder_->Stop();
    actionList_->RemoveAllRows();
    // Unguarded, clearing the combo would run OnMacroSelected and store the emptied action list
    // into the current macro.
    refillGuard_ = true;
    macroCombo_->clear();
    refillGuard_ = false;
    macros_.Clear();
    currentMacro_ = -1;
    recordDelayFlag_ = 0;
    SetApplyEnabled(false);
    --openCount_;
    host_.ShowKeyBeingEdited(buttonId_, false);
}

void Tessarin_DlgComposite::accept() {
    if (!IsOpen()) {
        return;
    }
    // Has to come before Closing, which empties the macros and rows that are to be applied.
    Apply();
    Closing();
    CBaseDialog::done(QDialog::Accepted);
}

void Tessarin_DlgComposite::reject() {
    if (!IsOpen()) {
        return;
    }
    Closing();
    CBaseDialog::done(QDialog::Rejected);
}

void Tessarin_DlgComposite::closeEvent(QCloseEvent* event) {
    // The event is refused and the close goes through reject, so that Closing runs here too.
    event->ignore();
    reject();
}

bool Tessarin_DlgComposite::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    // Events of other windows pass untouched, among them message boxes and the combos' drop-down
    // lists, where Enter and Escape keep their usual meaning.
    if (widget == nullptr || widget->window() != this) {
        return CBaseDialog::eventFilter(watched, event);
    }
    switch (event->type()) {
        case QEvent::MouseButtonPress:
            // A click in the key field arms the capture, but not while a mouse function is chosen
            // and the field is disabled. The click itself is passed on.
            if (widget == keyField_ && keyField_->isEnabled()) {
                ArmCapture();
            }
            return CBaseDialog::eventFilter(watched, event);
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            break;
        default:
            return CBaseDialog::eventFilter(watched, event);
    }
    auto& keyEvent = static_cast<QKeyEvent&>(*event);
    // The capture is asked before the rules for Enter, Escape and F1, so these keys can be
    // assigned like others.
    if (capturing_ && OnCaptureKey(keyEvent, *widget)) {
        return true;
    }
    // The action list's own cell editors take Enter and Escape to end an edit.
    const bool inActionList = actionList_->isAncestorOf(widget);
    if (IsEnterOrEscape(keyEvent.key()) && !inActionList) {
        // Enter presses the focused button; neither key confirms or cancels the dialog.
        if (event->type() == QEvent::KeyPress && !keyEvent.isAutoRepeat() &&
            keyEvent.key() != Qt::Key_Escape) {
            PressFocusedButton(*widget);
        }
        // Releases and repeats are swallowed too: a held Enter presses the button once, and
        // QDialog sees none of it.
        return true;
    }
    if (keyEvent.key() == Qt::Key_F1 && event->type() == QEvent::KeyPress) {
        // During a recording or on repeats F1 opens nothing, but it is still taken here and goes
        // no further.
        if (!recorder_->IsRecording() && !keyEvent.isAutoRepeat()) {
            host_.OpenHelp();
        }
        return true;
    }
    return CBaseDialog::eventFilter(watched, event);
}

}  // namespace tessarin
