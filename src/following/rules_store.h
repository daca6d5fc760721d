#pragma once

#include <string_view>

#include "following/program_rules.h"

namespace tessarin {

// The rules live in a section of their own of the user store:
//
//   [Software\Vorlo\ProgramProfiles]
//   Following=dword:00000001
//   Default=dword:00000000        0 leaves the keyboard as it is, 1-3 a profile
//   Rule001=sz:exe 2 /usr/bin/foo  kind, profile 1-3, program
//
// A value that cannot be read is left out (a rule), or reads as off (Following) or as leave
// (Default).
inline constexpr std::string_view kProgramRulesKey = "Software\\Vorlo\\ProgramProfiles";

struct RulesRead {
    bool readable = true;  // false when the store exists but cannot be read
    ProgramRules rules;
};

RulesRead ReadProgramRules();
// Replaces the whole section in one write; false when it could not be written, and then the
// store is as it was.
bool WriteProgramRules(const ProgramRules& rules);

}  // namespace tessarin
