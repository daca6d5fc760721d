/*
 * Writes the dialog's macros and the edited key's assignment into the shared model. Apply settles
 * the running edit and recording, copies the macro blocks, and then replaces the model's macros
 * and the key's entry under one hold of ModelLock. The host is told only after the lock is
 * released. A closed dialog or a model without an image ends it early, with the model unchanged.
 */
#include <QCheckBox>
#include <QComboBox>

#include <algorithm>
#include <mutex>
#include <vector>

#include "editors/action_list/macro_action_list.h"
#include "editors/key_dialog/macro_references.h"
#include "editors/key_dialog/tessarin_dlg_composite.h"
#include "model/keys/g_key_table.h"
#include "model/profile/model_state.h"

namespace tessarin {

using namespace composite;

namespace {

// Types the dialog has no page for: kept as they are until the person picks a page.
bool IsKeptType(int pageKind) {
    return pageKind == kActionDisabled || pageKind == kActionLaunch ||
           pageKind == kActionStopMacro || pageKind == kActionText;
}

}  // namespace

void Tessarin_DlgComposite::Apply() {
    if (!IsOpen()) {
        return;
    }
    // The cell edit and the recording end before StoreCurrentMacro, so that neither can still
    // change the macro being stored.
    actionList_->CommitEdit();
    recorder_->Stop();
    StoreCurrentMacro();
    std::vector<MacroBlock> store(macros_.Blocks().begin(), macros_.Blocks().end());
    const std::size_t index = EntryIndex(static_cast<std::size_t>(profile_), slot_);
    bool assigned = false;
    {
        std::lock_guard lock(ModelLock());
        ModelState& model = Model();
        if (!model.image) {
            return;
        }
        // Runs before the loop below, so it sees the blocks with newFlag as the dialog left it.
        CheckMacroAssignments(*model.image, store);
        for (MacroBlock& block : store) {
            block.newFlag = 0;
        }
        model.macros = std::move(store);
        KeyAction& entry = model.image->entries[index];
        if (IsKeptType(pageKind_)) {
            // Nothing lost by looking: the entry and its string stay as they were.
            assigned = entry.type != kActionDefault;
        } else {
            KeyAction action{.type = static_cast<std::uint16_t>(pageKind_),
                             .code = GKeyCodeForSlot(slot_),
                             .parameter = 0,
                             .reserved0 = 0,
                             .reserved1 = 0};
            if (pageKind_ == kActionKey && keyCheck_->isChecked()) {
                action.parameter = capturedKeyId_;
                // No captured key, or the slot's own key, means no reassignment, so the type goes
                // back to the default.
                if (capturedKeyId_ == 0 ||
                    SlotFromKeyId(static_cast<KeyId>(capturedKeyId_)) == slot_) {
                    action.type = kActionDefault;
                }
            } else if (pageKind_ == kActionKey) {
                // Row 3 gives kWheelUp, for example; with no row selected (-1) the parameter stays
                // 0.
                const int row = mouseCombo_->currentIndex();
                if (row >= 0 && row < static_cast<int>(kMouseRows.size())) {
                    action.parameter = kMouseRows[static_cast<std::size_t>(row)];
                }
            } else if (pageKind_ == kActionMacro) {
                if (model.macros.empty()) {
                    action.type = kActionDefault;
                } else {
                    const bool current =
                        currentMacro_ >= 0 &&
                        static_cast<std::size_t>(currentMacro_) < model.macros.size();
                    action.parameter =
                        current ? model.macros[static_cast<std::size_t>(currentMacro_)].macroId : 0;
                    // For a macro, code carries the loop count instead of the key's own code.
                    action.code = LoopCountValue();
                }
            } else if (pageKind_ == kActionMedia) {
                action.parameter =
                    static_cast<std::uint32_t>(std::max(0, mediaCombo_->currentIndex()));
            } else if (pageKind_ == kActionFunction) {
                action.parameter =
                    static_cast<std::uint32_t>(std::max(0, functionCombo_->currentIndex()));
            }
            // The new action has no string, so the old one leaves the total. The min stops it at
            // zero: a total of 10 and a size of 12 give 0.
            StringEntry& text = model.strings[index];
            model.stringBytes -= std::min(model.stringBytes, text.size);
            text = StringEntry{};
            entry = action;
            assigned = action.type != kActionDefault;
        }
    }
    // The dialog's own blocks lose the flag only now, when the model has really taken them.
    for (std::size_t i = 0; i < macros_.Count(); ++i) {
        macros_.At(i).newFlag = 0;
    }
    host_.ShowKeyAssigned(buttonId_, assigned);
    host_.RefreshKeySummaries();
    SetApplyEnabled(false);
    host_.SetModified(true);
}

}  // namespace tessarin
