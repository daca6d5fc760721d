#pragma once

namespace tessarin {

// The keyboard's active profile, 0 to 2: the cached value when known (no report is sent), else
// read from the status and cached. -1 when the status cannot be read or names no profile.
int GetActiveProfile();

// Makes `profile` the keyboard's active profile: reads the status, puts the profile into it and
// writes it back with the other bytes unchanged. On success the cache holds the profile; a
// failed write leaves it unknown (-1); a failed read changes nothing. A profile outside 0-2
// sends nothing and gives kResultInvalidRequest.
int SetActiveProfile(int profile);

}  // namespace tessarin
