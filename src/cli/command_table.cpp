#include <array>

#include "cli/command.h"

namespace tessarin::cli {

extern const Command kNewCommand;
extern const Command kCheckCommand;
extern const Command kShowCommand;
extern const Command kExportCommand;
extern const Command kImportCommand;
extern const Command kStatusCommand;
extern const Command kProfileCommand;
extern const Command kBackupCommand;
extern const Command kRestoreCommand;
extern const Command kApplyCommand;
extern const Command kVerifyCommand;
extern const Command kLightingCommand;
extern const Command kDoctorCommand;

std::span<const Command* const> Commands() {
    static const std::array<const Command*, 13> kCommands = {
        &kNewCommand,    &kCheckCommand,    &kShowCommand,   &kExportCommand,  &kImportCommand,
        &kStatusCommand, &kProfileCommand,  &kBackupCommand, &kRestoreCommand, &kApplyCommand,
        &kVerifyCommand, &kLightingCommand, &kDoctorCommand,
    };
    return kCommands;
}

}  // namespace tessarin::cli
