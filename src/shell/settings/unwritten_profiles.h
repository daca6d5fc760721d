#pragma once

#include <cstdint>

namespace tessarin {

// The keyboard profiles (bits 0-2) whose part of the working profile file the keyboard has not
// taken: set before the working file is written into the keyboard, cleared once the keyboard
// holds it. Kept in the user store so that an Apply or a restore cut short by an unplug, a
// crash or the end of the session is offered again at the next arrival. 0 when missing or not
// a number.
std::uint32_t ReadUnwrittenProfiles();
// False when the store could not be written.
bool WriteUnwrittenProfiles(std::uint32_t bits);

}  // namespace tessarin
