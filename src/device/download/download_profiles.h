#pragma once

namespace tessarin {

// Writes the model into the keyboard: the whole macro area, then key tables, between
// BeginSession and EndSession. Macros that do not fit the keyboard's macro capacity even
// without names are told (EXTRA_MACRO_TOO_LONG) and nothing is sent; macros that fit only
// without names go without them and that is told after the writes
// (EXTRA_PROFILE_SPACE_TIGHT). Any write the keyboard does not take fails the download: a
// refused BeginSession or macro area stops it before the key tables, whose keys would play
// from an area the keyboard does not hold; a refused key table does not stop the next ones.
// EndSession follows every BeginSession. Returns 1 when every write was taken, else 0.
// Runs under the model lock (taken again here, so it is held even when the caller forgot)
// and the download lock.

// All three profiles, or the keyboard's active profile only (nothing is sent when that cannot
// be known).
int DownloadProfiles(bool allProfiles);

// The key table of `profile` (0-2) with the macro area, whichever profile the keyboard is on;
// nothing is sent for another value.
int DownloadProfileTable(int profile);

// Either download of one profile writes all three key tables when its macro area moves a macro
// that the keyboard's other profiles may play, or when the keyboard's macro area is not known
// since a download failed (keyboard_macro_order.h).

// True when the last download failed after the keyboard had begun to take it: the keyboard may
// hold part of the new configuration beside part of the old.
bool LastDownloadLeftPartialWrite();

}  // namespace tessarin
