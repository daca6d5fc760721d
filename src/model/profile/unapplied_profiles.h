#pragma once

#include <cstdint>

namespace tessarin {

// Keyboard profiles as bits 0-2: the profiles that unapplied edits were made for, or whose part
// of the working profile file the keyboard has not taken.
inline constexpr std::uint32_t kAllProfileBits = 0b111;

// The bit of keyboard profile 0-2; every profile's bits when the profile is not known.
constexpr std::uint32_t ProfileBit(int profile) {
    return profile >= 0 && profile < 3 ? 1u << profile : kAllProfileBits;
}

// The profile one bit stands for; -1 when the bits name none or more than one.
constexpr int SingleProfile(std::uint32_t bits) {
    switch (bits & kAllProfileBits) {
        case 0b001:
            return 0;
        case 0b010:
            return 1;
        case 0b100:
            return 2;
        default:
            return -1;
    }
}

// The profiles of the model's unapplied edits. On the user-interface thread.
std::uint32_t UnappliedProfiles();
void AddUnappliedProfiles(std::uint32_t bits);
void ClearUnappliedProfiles();

// The window's modified flag changed: the first edit is counted for `activeProfile` (all
// profiles when it is not known), unless the edits already have their profiles; no edits, no
// profiles.
void NoteModified(bool modified, bool wasModified, int activeProfile);

}  // namespace tessarin
