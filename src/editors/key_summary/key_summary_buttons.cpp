/*
 * Shows key assignments on the buttons of the keyboard picture. ForEachKey walks the bank's slots,
 * reads each key's action from the profile image and passes it to BuildKeySummary or
 * SetAccessibleName, which turn it into text and set it on the button. The walk holds the model
 * lock while those functions take it again, and ClearProfileKeys holds it around the refresh as
 * well, so the lock has to be one that its owning thread can take repeatedly.
 */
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

// The macro store, empty while there is no image. Under the model lock.
std::span<const MacroBlock> Macros() {
    // The span points into the model's own storage and copies nothing, so it must not be used
    // after the lock is released.
    const ModelState& model = Model();
    return model.image ? std::span<const MacroBlock>(model.macros) : std::span<const MacroBlock>();
}

void SetAccessibleName(CPngButton& button, SummaryKey key, const KeyAction& action) {
    std::u16string name;
    {
        std::lock_guard lock(ModelLock());
        name = KeyAccessibleName(key, action, Macros(), CurrentLanguageText);
    }
    button.setAccessibleName(QString::fromStdU16String(name));
}

// Each key of the picture with its key action in the profile's layer, under the model lock.
void ForEachKey(const KeyButtonLookup& buttons, int profile, GKeyBank bank,
                const std::function<void(CPngButton&, SummaryKey, const KeyAction&)>& use) {
    std::lock_guard lock(ModelLock());
    const ProfileImage* image = Model().image.get();
    for (const SummarySlot& slot : SummarySlots(bank)) {
        CPngButton* button = buttons(slot.controlId);
        if (button == nullptr) {
            continue;
        }
        // This zeroed action is what the button gets when there is no image, the profile is out of
        // range or the slot lies beyond the layer. IsProfile is tested before the cast below,
        // where a negative profile would become a huge index.
        KeyAction action{};
        if (image != nullptr && IsProfile(profile) && slot.slot < kEntriesPerLayer) {
            action = image->entries[EntryIndex(static_cast<std::size_t>(profile), slot.slot)];
        }
        use(*button, slot.key, action);
    }
}

}  // namespace

void BuildKeySummary(CPngButton& button, SummaryKey key, const KeyAction& action) {
    std::u16string text;
    {
        std::lock_guard lock(ModelLock());
        text = KeySummaryText(key, action, Macros(), CurrentLanguageText);
    }
    button.SetChecked(ShowsAssigned(action), true);
    // The text is empty only when the key has no name and nothing is assigned; an old tooltip is
    // then taken away.
    if (text.empty()) {
        button.RemoveTooltip();
    } else {
        button.SetTooltip(QString::fromStdU16String(text), true);
    }
    SetAccessibleName(button, key, action);
}

void RefreshKeySummaries(const KeyButtonLookup& buttons, int profile, GKeyBank bank) {
    ForEachKey(buttons, profile, bank, BuildKeySummary);
}

void RefreshKeyAccessibleNames(const KeyButtonLookup& buttons, int profile, GKeyBank bank) {
    ForEachKey(buttons, profile, bank, SetAccessibleName);
}

void ClearProfileKeys(const KeyButtonLookup& buttons, int profile, GKeyBank bank,
                      const std::function<void(bool)>& setModified) {
    {
        // Clearing and refreshing share one lock, so no other holder can change the entries
        // between the two. The callback runs after the release and may be empty.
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
