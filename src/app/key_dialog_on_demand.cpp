/*
 * Builds the dialog on the first call of Dialog and hands out the same one afterwards.
 */
#include "app/key_dialog_on_demand.h"

namespace tessarin {

Tessarin_DlgComposite& KeyDialogOnDemand::Dialog() {
    if (!dialog_) {
        dialog_ = std::make_unique<Tessarin_DlgComposite>(host_, parent_);
    }
    return *dialog_;
}

void KeyDialogOnDemand::RefreshTexts(int languageIndex) {
    // A text refresh alone does not build the dialog.
    if (dialog_) {
        dialog_->RefreshTexts(languageIndex);
    }
}

}  // namespace tessarin
