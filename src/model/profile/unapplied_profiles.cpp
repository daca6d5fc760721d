/*
 * Keeps the process-wide set of profiles with unapplied edits, one bit each.
 */
#include "model/profile/unapplied_profiles.h"

namespace tessarin {
namespace {

std::uint32_t unapplied = 0;

}  // namespace

std::uint32_t UnappliedProfiles() {
    return unapplied;
}

void AddUnappliedProfiles(std::uint32_t bits) {
    unapplied |= bits & kAllProfileBits;
}

void ClearUnappliedProfiles() {
    unapplied = 0;
}

// A first edit on profile 1 sets 0b010; with -1 it sets 0b111. Bits already present are kept.
void NoteModified(bool modified, bool wasModified, int activeProfile) {
    if (!modified) {
        ClearUnappliedProfiles();
    } else if (!wasModified && unapplied == 0) {
        AddUnappliedProfiles(ProfileBit(activeProfile));
    }
}

}  // namespace tessarin
