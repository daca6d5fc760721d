#pragma once

#include <cstdint>
#include <span>

#include "model/profile/profile_image.h"

namespace tessarin {

// Brings every macro assignment of the key table (all profiles, G keys of both banks) in line
// with the macros about to be stored: an assignment without a macro id gets the first macro's
// id; one whose macro is gone, or whose id a new macro has taken, returns to the default
// function. True when an entry changed. The caller holds the model lock.
bool CheckMacroAssignments(ProfileImage& image, std::span<const MacroBlock> macros);

// Whether any entry of the key table plays the macro with the id.
bool AnyKeyPlaysMacro(const ProfileImage& image, std::uint16_t macroId);

}  // namespace tessarin
