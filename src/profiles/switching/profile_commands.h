#pragma once

#include "profiles/files/profile_file_dialogs.h"
#include "profiles/switching/profile_switching.h"

namespace tessarin {

// Commands of the button menu.
inline constexpr int kRestoreCommand = 32776;
inline constexpr int kBackupCommand = 32777;
// The profile menu's commands run 9000 to 9200.
inline constexpr int kLastProfileCommand = 9200;

// Runs a command of the profile menu (a switch to the command id minus 9001) or of the button
// menu (restore, backup). False when the id is none of them.
bool RunProfileCommand(ProfileSwitching& switching, const ProfileFileDialogs& dialogs,
                       int commandId);

}  // namespace tessarin
