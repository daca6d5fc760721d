#pragma once

#include <string_view>
#include <vector>

namespace tessarin {

// Every language key the key tables name, each once: the name keys of the described keys and
// the multimedia functions, and "UNKNOWN_KEY".
std::vector<std::string_view> AllKeyNameKeys();

}  // namespace tessarin
