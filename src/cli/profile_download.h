#pragma once

#include <string>

namespace tessarin::cli {

// Checks FILE as a profile file and makes it the model, under the model lock. kExitOk, or the
// exit code once the reason is printed: a file that fails the check (1; 2 when it is missing
// or cannot be opened) or cannot be loaded (1). A file that does not load is never written
// into the keyboard.
int LoadModelFromProfileFile(const std::string& file);

// Writes the model into the keyboard as an apply (the active profile's key table) or a
// restore (all three) does, once the keyboard link is open: the whole macro area, then the
// key tables. kExitOk, or kExitFailure once the reason is printed (macros too large for the
// keyboard come as the download's own message), followed by a warning when the keyboard took
// part of the writes.
int DownloadModel(bool allProfiles);

}  // namespace tessarin::cli
