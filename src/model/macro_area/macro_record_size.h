#pragma once

#include <cstddef>

#include "model/profile/profile_image.h"

namespace tessarin {

// What of a block goes into its record: at most the actions a block holds, and the name up
// to its terminator, at most 249 units.
std::size_t RecordedActionCount(const MacroBlock& macro);
std::size_t RecordedNameLength(const MacroBlock& macro);

std::size_t MacroRecordSize(const MacroBlock& macro, bool withNames);

}  // namespace tessarin
