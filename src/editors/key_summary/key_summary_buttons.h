#pragma once

#include <functional>

#include "editors/key_summary/summary_slots.h"

namespace tessarin {

class CPngButton;

// The key buttons of the keyboard picture by control id; nullptr for an id without one.
using KeyButtonLookup = std::function<CPngButton*(int controlId)>;

// One button's assigned look (its checked state), tooltip and accessible name, in the current
// language. A macro is named from the model's macro store.
void BuildKeySummary(CPngButton& button, SummaryKey key, const KeyAction& action);

// The summaries of all 117 buttons from the profile's layer (0-2), the G buttons from the
// bank's slots, read under the model lock. Without an image every key shows its plain look.
void RefreshKeySummaries(const KeyButtonLookup& buttons, int profile, GKeyBank bank);

// The accessible names alone of all 117 buttons, as RefreshKeySummaries gives them, for a
// change of language; the looks and tooltips are left as they are.
void RefreshKeyAccessibleNames(const KeyButtonLookup& buttons, int profile, GKeyBank bank);

// Every key of the picture gets the default function in the profile's layer (of the G keys,
// only the bank's), under the model lock; the summaries follow and the configuration is marked
// modified.
void ClearProfileKeys(const KeyButtonLookup& buttons, int profile, GKeyBank bank,
                      const std::function<void(bool)>& setModified);

}  // namespace tessarin
