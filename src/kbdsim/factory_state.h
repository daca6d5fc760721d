#pragma once

#include "kbdsim/hardware_options.h"
#include "kbdsim/keyboard_memory.h"

namespace tessarin::kbdsim {

// The memory of a keyboard fresh from the factory, built as the options say (defaults for
// the fields they leave empty).
KeyboardMemory FactoryMemory(const HardwareOptions& options);

}  // namespace tessarin::kbdsim
