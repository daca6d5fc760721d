/*
 * Maps a menu command id to a profile switch, a restore or a backup, and reports whether the id
 * was one of these.
 */
#include "profiles/switching/profile_commands.h"

#include "profiles/backup/profile_backup.h"

namespace tessarin {

bool RunProfileCommand(ProfileSwitching& switching, const ProfileFileDialogs& dialogs,
                       int commandId) {
    if (commandId >= kDefaultProfileCommand && commandId <= kLastProfileCommand) {
        // 9000 gives -1, which switches nothing; 9003 gives 2; 9004 gives 3, which the switch
        // takes as 0.
        switching.SwitchKeyboardProfile(commandId - kFirstProfileCommand);
        return true;
    }
    if (commandId == kRestoreCommand) {
        RestoreProfileFile(switching.Host(), dialogs);
        return true;
    }
    if (commandId == kBackupCommand) {
        BackupProfileFile(switching.Host(), dialogs);
        return true;
    }
    return false;
}

}  // namespace tessarin
