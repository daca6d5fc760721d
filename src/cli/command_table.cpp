/*
 * Gathers the commands, each defined elsewhere, into one table of pointers. The array is static,
 * so the span that Commands returns stays valid after the call.
 */
#include <array>

#include "cli/command.h"

namespace tessarin::cli {

// A new command needs a declaration here and a row below.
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
extern const Command kRulesCommand;

std::span<const Command* const> Commands() {
    // The size must follow the rows: one too small does not compile, and one too large leaves a
    // null pointer at the end.
    static const std::array<const Command*, 14> kCommands = {
        &kNewCommand,    &kCheckCommand,    &kShowCommand,   &kExportCommand,  &kImportCommand,
        &kStatusCommand, &kProfileCommand,  &kBackupCommand, &kRestoreCommand, &kApplyCommand,
        &kVerifyCommand, &kLightingCommand, &kDoctorCommand, &kRulesCommand,
    };
    return kCommands;
}

}  // namespace tessarin::cli
