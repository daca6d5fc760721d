#include "editors/key_summary/key_summary_buttons.h"

#include <QString>

#include <mutex>
#include <span>

#include "model/profile/model_state.h"
#include "presentation/language/language.h"
#include "presentation/skin/png_button.h"

namespace tessarin {
namespace {

std::u16string CurrentLanguageText(std::string_view key) {
    return LangText(key);
}

bool IsProfile(int profile) {
    return profile >= 0 && profile < static_cast<int>(kProfileCount);
}

}  // namespace

void BuildKeySummary(CPngButton& button, SummaryKey key, const KeyAction& action) {
    std::u16string text;
    {
        std::lock_guard lock(ModelLock());
        const ModelState& model = Model();
        const std::span<const MacroBlock> macros =
            model.image ? std::span<const MacroBlock>(model.macros) : std::span<const MacroBlock>();
        text = KeySummaryText(key, action, macros, CurrentLanguageText);
    }
    button.SetChecked(ShowsAssigned(action), true);
    if (text.empty()) {
        button.RemoveTooltip();
    } else {
        button.SetTooltip(QString::fromStdU16String(text), true);
    }
}

void RefreshKeySummaries(const KeyButtonLookup& buttons, int profile, GKeyBank bank) {
    std::lock_guard lock(ModelLock());
    const ProfileImage* image = Model().image.get();
    for (const SummarySlot& slot : SummarySlots(bank)) {
        CPngButton* button = buttons(slot.controlId);
        if (button == nullptr) {
            continue;
        }
        KeyAction action{};
        if (image != nullptr && IsProfile(profile) && slot.slot < kEntriesPerLayer) {
            action = image->entries[EntryIndex(static_cast<std::size_t>(profile), slot.slot)];
        }
        BuildKeySummary(*button, slot.key, action);
    }
}

void ClearProfileKeys(const KeyButtonLookup& buttons, int profile, GKeyBank bank,
                      const std::function<void(bool)>& setModified) {
    {
        std::lock_guard lock(ModelLock());
        if (Model().image) {
            ClearProfileEntries(*Model().image, profile, bank);
        }
        RefreshKeySummaries(buttons, profile, bank);
    }
    if (setModified) {
        setModified(true);
    }
}

}  // namespace tessarin
