#pragma once

#include <span>
#include <string_view>

namespace tessarin {

// Every key the system looks up in section "TEXT" besides the display names of keys (those
// are AllKeyNameKeys() of the key tables), in section "LIGHT", and every lighting mode code
// that section "MODE" names. Each language file carries all of them.
std::span<const std::string_view> KnownTextKeys();
std::span<const std::string_view> KnownLightKeys();
std::span<const int> KnownModeCodes();

}  // namespace tessarin
