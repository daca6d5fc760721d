#pragma once

#include <string>

#include "device/lighting/lighting_mirror.h"

namespace tessarin::cli {

// The lighting profile's lighting and the offered modes, in the current language.
std::string LightingText(const LightingMirror& mirror);
// The same as one JSON object for scripts.
std::string LightingJson(const LightingMirror& mirror);

}  // namespace tessarin::cli
