#pragma once

namespace tessarin {

// Writes the model into the keyboard: the whole macro area, then the key table of the active
// profile or of all three profiles, between BeginSession and EndSession. Macros that do not fit
// the keyboard's macro capacity even without names are told (EXTRA_MACRO_TOO_LONG) and nothing
// is sent; macros that fit only without names go without them and that is told after the
// writes (EXTRA_PROFILE_SPACE_TIGHT). A failed key table write does not stop the next ones.
// Returns 1 when the last key table write succeeded, else 0.
// Runs under the model lock (taken again here, so it is held even when the caller forgot)
// and the download lock.
int DownloadProfiles(bool allProfiles);

}  // namespace tessarin
