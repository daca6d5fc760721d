#pragma once

#include <string>
#include <string_view>

#include "following/program_rules.h"

namespace tessarin {

// The program whose window is in front, as the window system tells it. Empty fields are not
// known.
struct FrontProgram {
    int pid = 0;
    std::string exePath;      // as /proc/PID/exe resolves it
    std::string windowClass;  // the class part of WM_CLASS
    std::string appId;        // Wayland
};

// The path without the " (deleted)" that the kernel adds once the file was replaced.
std::string_view WithoutDeletedMark(std::string_view exePath);

bool RuleMatches(const ProgramRule& rule, const FrontProgram& program);

// The first rule matching the program; nullptr when none does.
const ProgramRule* FindRule(const ProgramRules& rules, const FrontProgram& program);

}  // namespace tessarin
