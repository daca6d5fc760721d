#pragma once

#include <memory>

#include "device/download/key_table_encoding.h"
#include "device/export/keyboard_contents.h"
#include "model/profile/model_state.h"

namespace tessarin {

// The model rebuilt from the keyboard's contents, read against `defaults`, with what the
// keyboard cannot store taken from the working profile `working` (none when null) wherever the
// keyboard holds exactly what a download of it writes:
// - the launch and text entries of layers 0-2, with their strings, whose key positions hold
//   the record the download writes for them (the default record for a launch, no function
//   for a text);
// - the macros whole (names, repeat modes, delays to the millisecond, ids) when the keyboard's
//   macro area holds them byte for byte as the download encodes them, with or without names;
//   the keys that play macros then name them by these ids (a place past the list names none).
// The keyboard is the truth for the rest: an entry whose position holds anything else comes
// as the keyboard says, and other macros come decoded from the area with ids 1..N. The header
// counts the macros and the strings. Throws std::bad_alloc when memory runs out.
std::unique_ptr<ModelState> MergeKeyboardWithWorkingProfile(const KeyboardContents& keyboard,
                                                            const DeviceKeyTable& defaults,
                                                            const ModelState* working);

}  // namespace tessarin
