/*
 * Keeps the macro page's controls in step with macros_, the macros being edited. currentMacro_ is
 * the index of the one on show; its loop count and action rows reach its block only through
 * StoreCurrentMacro, so OnMacroSelected and OnAddMacro call that before another macro takes over
 * the page. Row i of the combo stands for macros_.At(i), so the two are changed together.
 * refillGuard_ is raised around changes made by code, which would otherwise come back through
 * OnMacroSelected.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include <algorithm>
#include <mutex>
#include <vector>

#include "common/text.h"
#include "device/device_state.h"
#include "editors/action_list/macro_action_list.h"
#include "editors/key_dialog/macro_memory_meter.h"
#include "editors/key_dialog/macro_references.h"
#include "editors/key_dialog/record_delay_setting.h"
#include "editors/key_dialog/tessarin_dlg_composite.h"
#include "model/profile/model_state.h"
#include "platform/window/message_box.h"
#include "presentation/language/language.h"
#include "presentation/skin/color_static.h"

namespace tessarin {

using namespace composite;

namespace {

constexpr int kMinLoopCount = 1;
constexpr int kMaxLoopCount = 255;
const QColor kMeterColour(228, 228, 228);
const QColor kMeterFullColour(255, 64, 64);

QString NameItem(const MacroBlock& block) {
    return QString::fromStdU16String(MacroName(block));
}

MessageAnswer Ask(QWidget* owner, std::string_view key, std::u16string text, MessageButtons buttons,
                  std::optional<MessageAnswer> defaultAnswer = {}) {
    MessageBoxRequest request;
    request.key = std::string(key);
    request.text = std::move(text);
    request.buttons = buttons;
    request.defaultAnswer = defaultAnswer;
    request.owner = owner;
    return ShowMessageBox(request);
}

void TellTooManyMacros(QWidget* owner) {
    Ask(owner, "MACRO_ERR_MAX",
        FormatWithNumber(LangText("MACRO_ERR_MAX"), static_cast<long long>(kMaxMacros)),
        MessageButtons::Ok);
}

}  // namespace

void Tessarin_DlgComposite::FillMacroCombo() {
    refillGuard_ = true;
    macroCombo_->clear();
    for (std::size_t i = 0; i < macros_.Count(); ++i) {
        macroCombo_->addItem(NameItem(macros_.At(i)));
    }
    // Qt selects the first item added to an empty combo by itself; this takes the selection back,
    // so that no macro is current after a refill.
    macroCombo_->setCurrentIndex(-1);
    macroCombo_->setEditText(QString());
    refillGuard_ = false;
}

// Does not store the macro shown before: a caller that wants its edits kept calls
// StoreCurrentMacro first. The guard has to be down again before ShowMacro, which removes the old
// action rows only then. With -1 the action list ends up empty.
void Tessarin_DlgComposite::SelectMacro(int index) {
    refillGuard_ = true;
    macroCombo_->setCurrentIndex(index);
    refillGuard_ = false;
    currentMacro_ = index;
    ShowMacro();
}

void Tessarin_DlgComposite::ShowMacro() {
    if (!refillGuard_) {
        actionList_->RemoveAllRows();
    }
    const bool current =
        currentMacro_ >= 0 && static_cast<std::size_t>(currentMacro_) < macros_.Count();
    if (current) {
        const MacroBlock& block = macros_.At(static_cast<std::size_t>(currentMacro_));
        loopCount_->setText(QString::number(block.loopCount));
        // The stored count is capped, so that a larger one cannot lead the loop beyond
        // kMaxMacroActions entries.
        const std::size_t count = std::min<std::size_t>(block.actionCount, kMaxMacroActions);
        for (std::size_t i = 0; i < count; ++i) {
            actionList_->AddStoredAction(block.actions[i]);
        }
    }
    SetActionButtonsEnabled();
    UpdateMemoryMeter();
}

// Brings the typed number into the range a block can hold: 0 gives 1, 300 gives 255. The cast to
// eight bits loses nothing because the clamp comes first.
std::uint8_t Tessarin_DlgComposite::LoopCountValue() const {
    bool ok = false;
    const int value = loopCount_->text().toInt(&ok, 10);
    // An empty field stands for one play.
    return static_cast<std::uint8_t>(ok ? std::clamp(value, kMinLoopCount, kMaxLoopCount)
                                        : kMinLoopCount);
}

void Tessarin_DlgComposite::StoreCurrentMacro() {
    if (macros_.Empty() || currentMacro_ < 0 ||
        static_cast<std::size_t>(currentMacro_) >= macros_.Count()) {
        return;
    }
    MacroBlock& block = macros_.At(static_cast<std::size_t>(currentMacro_));
    block.loopCount = LoopCountValue();
    const std::vector<MacroAction> actions = actionList_->Actions();
    // Rows beyond kMaxMacroActions are left out. Entries of the block after the new count keep
    // their old contents, so actionCount alone tells which ones are valid.
    const std::size_t count = std::min(actions.size(), kMaxMacroActions);
    std::copy_n(actions.begin(), count, block.actions);
    block.actionCount = static_cast<std::uint16_t>(count);
}

void Tessarin_DlgComposite::OnMacroSelected(int index) {
    if (refillGuard_) {
        return;
    }
    // The order matters: storing must still see the old index, or the rows of the macro being left
    // would be written into the one just chosen.
    StoreCurrentMacro();
    currentMacro_ = index;
    ShowMacro();
}

void Tessarin_DlgComposite::OnLoopCountEdited() {
    const QString text = loopCount_->text();
    // Left empty while the person types a new number; it counts as 1.
    if (!text.isEmpty()) {
        // Leading zeros go as well as values out of range: 007 becomes 7. setText does not emit
        // textEdited, so the correction does not call this handler again.
        const QString corrected = QString::number(LoopCountValue());
        if (corrected != text) {
            loopCount_->setText(corrected);
        }
    }
    SetApplyEnabled(true);
}

void Tessarin_DlgComposite::OnAddMacro() {
    if (macros_.Count() >= kMaxMacros) {
        TellTooManyMacros(this);
        return;
    }
    const std::u16string prefix = LangText("MACRO_NEW_PREFIX");
    std::u16string name;
    // Tries the prefix with 1, 2, 3 and so on. A number is passed over when a name merely begins
    // with the candidate, so a name ending in 10 also blocks 1. The counter goes on from the last
    // addition and starts again at 1 when the list is empty.
    do {
        if (macros_.Empty()) {
            newNameCounter_ = 0;
        }
        ++newNameCounter_;
        name = prefix + Utf16FromUtf8(std::to_string(newNameCounter_));
    } while (macros_.AnyNameStartsWith(name));
    // SelectMacro below replaces the rows on show, so they are put into their own macro first.
    StoreCurrentMacro();
    const std::size_t index = macros_.Insert(macros_.Count(), name);
    refillGuard_ = true;
    macroCombo_->addItem(NameItem(macros_.At(index)));
    refillGuard_ = false;
    SelectMacro(static_cast<int>(index));
    SetApplyEnabled(true);
}

void Tessarin_DlgComposite::OnDeleteMacro() {
    if (macros_.Empty() || currentMacro_ < 0 ||
        static_cast<std::size_t>(currentMacro_) >= macros_.Count()) {
        return;
    }
    const MacroBlock& block = macros_.At(static_cast<std::size_t>(currentMacro_));
    // A macro with newFlag 1 is deleted without a question: key entries that carry its id mean an
    // earlier macro, and CheckMacroAssignments returns those to the default function.
    if (block.newFlag != 1) {
        bool used = false;
        {
            // The lock covers the search only. The question below waits for the person, and the
            // model must not stay locked meanwhile.
            std::lock_guard lock(ModelLock());
            used = Model().image && AnyKeyPlaysMacro(*Model().image, block.macroId);
        }
        if (used &&
            Ask(this, "MACRO_DELETE_CONFIRM_OF_KEYS", LangText("MACRO_DELETE_CONFIRM_OF_KEYS"),
                MessageButtons::YesNo, MessageAnswer::No) != MessageAnswer::Yes) {
            return;
        }
    }
    const int deleted = currentMacro_;
    // No StoreCurrentMacro before or after this: the rows on show belong to the macro that goes,
    // and storing them later would overwrite the one that moves up to its index.
    macros_.Remove(static_cast<std::size_t>(deleted));
    refillGuard_ = true;
    macroCombo_->removeItem(deleted);
    refillGuard_ = false;
    if (macros_.Empty()) {
        refillGuard_ = true;
        macroCombo_->setEditText(QString());
        refillGuard_ = false;
        currentMacro_ = -1;
        ShowMacro();
    } else {
        // The macro before the deleted one is shown next: deleting row 3 shows row 2. Deleting row
        // 0 shows the macro that has become row 0.
        SelectMacro(deleted == 0 ? 0 : deleted - 1);
    }
    SetApplyEnabled(true);
}

void Tessarin_DlgComposite::OnMacroNameTyped(const QString& text) {
    const std::u16string name = text.toStdU16String();
    QLineEdit& field = *macroCombo_->lineEdit();
    // Setting the item's text or the field's text puts the cursor at the end, so the position is
    // kept here and restored below; otherwise typing in the middle of a name would jump.
    const int cursor = field.cursorPosition();
    const bool current =
        currentMacro_ >= 0 && static_cast<std::size_t>(currentMacro_) < macros_.Count();
    if (current) {
        MacroBlock& block = macros_.At(static_cast<std::size_t>(currentMacro_));
        // The name goes straight into the block, unlike the loop count and the actions, which wait
        // for StoreCurrentMacro.
        SetMacroName(block, name);
        refillGuard_ = true;
        macroCombo_->setItemText(currentMacro_, NameItem(block));
        refillGuard_ = false;
    } else {
        // No macro is being edited: the typed name makes a new one, at the end of the list.
        if (macros_.Count() >= kMaxMacros) {
            TellTooManyMacros(this);
            return;
        }
        const std::size_t index = macros_.Insert(macros_.Count(), name);
        refillGuard_ = true;
        macroCombo_->insertItem(static_cast<int>(index), NameItem(macros_.At(index)));
        refillGuard_ = false;
        SelectMacro(static_cast<int>(index));
    }
    field.setText(text.left(static_cast<int>(kMacroNameUnits) - 1));
    // The cut text can be shorter than the remembered position, hence the minimum.
    field.setCursorPosition(std::min(cursor, static_cast<int>(field.text().size())));
    SetApplyEnabled(true);
}

void Tessarin_DlgComposite::OnRecordDelayClicked() {
    // Toggles the kept flag, not the check box's own state; the box is then set from the value
    // that was stored, so the two cannot drift apart.
    recordDelayFlag_ = StoreRecordDelaySetting(recordDelayFlag_ == 1 ? 0 : 1);
    recordDelayCheck_->setChecked(recordDelayFlag_ == 1);
}

void Tessarin_DlgComposite::UpdateMemoryMeter() {
    // Measures a copy in which the current macro has the rows on screen. The meter can so follow
    // each edit while the block in macros_ stays as last stored.
    std::vector<MacroBlock> blocks(macros_.Blocks().begin(), macros_.Blocks().end());
    if (currentMacro_ >= 0 && static_cast<std::size_t>(currentMacro_) < blocks.size()) {
        MacroBlock& block = blocks[static_cast<std::size_t>(currentMacro_)];
        const std::vector<MacroAction> actions = actionList_->Actions();
        const std::size_t count = std::min(actions.size(), kMaxMacroActions);
        std::copy_n(actions.begin(), count, block.actions);
        block.actionCount = static_cast<std::uint16_t>(count);
    }
    const DeviceState& device = GetDeviceState();
    // Without a device the capacity counts as 0, which MacroMemoryText reports as unknown. A
    // negative value also becomes 0 below, before the cast to an unsigned type could make it huge.
    const int capacity = device.deviceCount.load() > 0 ? device.macroCapacity.load() : 0;
    const MacroMemoryUse use =
        MeasureMacroMemory(blocks, capacity > 0 ? static_cast<std::size_t>(capacity) : 0);
    ColorStatic& meter = *labels_.at(kMemoryMeter);
    meter.setText(QString::fromStdU16String(MacroMemoryText(use)));
    meter.SetTextColour(use.fits ? kMeterColour : kMeterFullColour);
}

}  // namespace tessarin
