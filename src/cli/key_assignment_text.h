#pragma once

#include <string>
#include <vector>

#include "model/profile/model_state.h"

namespace tessarin::cli {

// What a key entry does, in words of the current language, as the key summary tells it
// after the key's name: the KEY_PROMPT_SET text, then the assignment. `text` is the entry's
// string (launch path or text block).
std::u16string KeyAssignmentText(const KeyAction& entry, const std::vector<MacroBlock>& macros,
                                 const std::u16string& text);

}  // namespace tessarin::cli
