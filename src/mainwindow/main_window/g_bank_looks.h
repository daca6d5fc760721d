#pragma once

#include <array>
#include <string_view>

#include "device/events/main_window_port.h"
#include "model/keys/g_key_table.h"
#include "model/profile/profile_image.h"

namespace tessarin {

// The bank the keyboard reports: bit 0 of byte 1 of the bank status.
KeyBank CurrentKeyBank();
// The keyboard's active profile, 0 while it is not known.
int ActiveProfileOrFirst();

// The G buttons' texts: "A1" to "A5" or "B1" to "B5", then four empty texts.
std::array<std::string_view, kGKeysPerBank> GButtonTexts(KeyBank bank);

}  // namespace tessarin
