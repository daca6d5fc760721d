#pragma once

#include <array>
#include <cstddef>

#include "editors/key_summary/key_summary_text.h"
#include "model/keys/g_key_table.h"
#include "model/keys/key_button_table.h"

namespace tessarin {

// One key button of the keyboard picture with the key it shows and its slot in a layer.
struct SummarySlot {
    int controlId = 0;
    SummaryKey key;
    KeySlot slot = 0;
};

inline constexpr std::size_t kSummaryButtonCount = kGKeysPerBank + kKeyButtonCount;  // 117

// The nine G buttons with the bank's slots, then the key buttons in table order.
std::array<SummarySlot, kSummaryButtonCount> SummarySlots(GKeyBank bank);

// Gives every key of the picture (the bank's G keys and the key buttons) the default function
// in the profile's layer: all 16 bytes of each entry become 0. Other layers, the other bank
// and the strings are left as they are. Nothing happens for a profile outside 0-2.
void ClearProfileEntries(ProfileImage& image, int profile, GKeyBank bank);

}  // namespace tessarin
