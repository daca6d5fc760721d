/*
 * Looks through a profile image's key entries for those that play macros, either to bring them in
 * line with a list of macros or to find one id.
 */
#include "editors/key_dialog/macro_references.h"

#include <algorithm>

namespace tessarin {
namespace {

// Only the low 16 bits hold the id: 0x00020005 gives 5.
std::uint16_t MacroIdOf(const KeyAction& entry) {
    return static_cast<std::uint16_t>(entry.parameter & 0xFFFFu);
}

}  // namespace

bool CheckMacroAssignments(ProfileImage& image, std::span<const MacroBlock> macros) {
    bool changed = false;
    for (KeyAction& entry : image.entries) {
        if (entry.type != kActionMacro) {
            continue;
        }
        const std::uint16_t id = MacroIdOf(entry);
        if (id == 0) {
            // With no macros there is no id to give, and the entry stays as it is.
            if (!macros.empty()) {
                entry.parameter = macros.front().macroId;
                changed = true;
            }
            continue;
        }
        const auto found =
            std::find_if(macros.begin(), macros.end(),
                         [id](const MacroBlock& block) { return block.macroId == id; });
        // A match with newFlag 1 does not count: the entry was made for an earlier macro with the
        // same id. Only the type is reset; the parameter keeps its old value.
        if (found == macros.end() || found->newFlag == 1) {
            entry.type = kActionDefault;
            changed = true;
        }
    }
    return changed;
}

bool AnyKeyPlaysMacro(const ProfileImage& image, std::uint16_t macroId) {
    return std::any_of(std::begin(image.entries), std::end(image.entries),
                       [macroId](const KeyAction& entry) {
                           return entry.type == kActionMacro && MacroIdOf(entry) == macroId;
                       });
}

}  // namespace tessarin
