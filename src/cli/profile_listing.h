#pragma once

#include <string>

#include "model/profile/model_state.h"

namespace tessarin::cli {

// The text `tessarinctl show` prints for a model, in the current language where the language
// file has the text:
//
//   Profile 1                             PROFILE_1; only profiles with changed keys
//     <key><KEY_PROMPT_SET><assignment>   each entry of layers 0-2 whose type is not 0
//   No changed keys.                      CLI_NO_CHANGED_KEYS, instead of the above
//   Macros                                PROFILE_MACRO
//     <id> "<name>": loop count <n>, <repeat mode>, <k> actions
//       <i>. <key> press|release, <delay> ms
//   No macros.                            CLI_NO_MACROS, instead of the macro lines
std::u16string ProfileListing(const ModelState& model);

}  // namespace tessarin::cli
