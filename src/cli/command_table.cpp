#include <array>

#include "cli/command.h"

namespace tessarin::cli {

extern const Command kNewCommand;
extern const Command kCheckCommand;
extern const Command kShowCommand;
extern const Command kExportCommand;
extern const Command kImportCommand;

std::span<const Command* const> Commands() {
    static const std::array<const Command*, 5> kCommands = {
        &kNewCommand, &kCheckCommand, &kShowCommand, &kExportCommand, &kImportCommand,
    };
    return kCommands;
}

}  // namespace tessarin::cli
