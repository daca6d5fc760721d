#pragma once

#include <string>
#include <string_view>

namespace tessarin {

// The flip setting: "Flip" in section "PROFILES" of the application profile, "0" by default.
// It is read as an integer: 0 is 0, any other number is 1.
int FlipFromText(std::u16string_view text);
int ReadFlipSetting();
// Stores the other value ("0" or "1") and gives it; a stored value other than 0 and 1 counts
// as 1 and so becomes "0".
int ToggleFlipSetting();

}  // namespace tessarin
