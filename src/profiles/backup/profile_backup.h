#pragma once

#include "profiles/files/profile_file_dialogs.h"
#include "profiles/switching/profile_host.h"

namespace tessarin {

// Command 32776: reads a chosen profile file, checks it, makes it the model and the working
// profile and writes all three profiles into the keyboard. A file that fails the check or the
// load is told (MAIN_PROMPT_INPORT) and changes nothing.
void RestoreProfileFile(ProfileHost& host, const ProfileFileDialogs& dialogs);

// Command 32777: writes the model to a chosen profile file, atomically; a failed write is
// told (PROFILE_WRITE_FAILED).
void BackupProfileFile(ProfileHost& host, const ProfileFileDialogs& dialogs);

}  // namespace tessarin
