/*
 * Applies the keyboard's own keys directly to its memory; sending the matching consumer code is
 * left to the caller.
 */
#include "kbdsim/keyboard_keys.h"

#include <algorithm>
#include <vector>

namespace tessarin::kbdsim {

void PressProfileKey(KeyboardMemory& memory) {
    memory.status[kStatusActiveProfile] =
        static_cast<std::uint8_t>((ActiveProfile(memory) + 1) % kProfileCount);
}

void PressLightingKey(KeyboardMemory& memory) {
    std::vector<std::uint8_t> offered;
    for (std::size_t slot = 0; slot < kModeSlotCount; ++slot) {
        // Zero marks an empty slot, which may lie between used ones.
        if (std::uint8_t code = memory.status[kStatusModes + slot]; code != 0) {
            offered.push_back(code);
        }
    }
    if (offered.empty()) {
        return;
    }
    // The mode is the first byte of the profile's 42-byte block, so profile 1 keeps it at
    // settings[42].
    std::uint8_t& mode = memory.settings[ActiveProfile(memory) * kSettingsBlockSize];
    auto current = std::ranges::find(offered, mode);
    mode = (current == offered.end() || current + 1 == offered.end()) ? offered.front()
                                                                      : *(current + 1);
}

}  // namespace tessarin::kbdsim
