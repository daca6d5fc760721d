/*
 * Matches the program in front against the user's rules, one field per rule kind, and returns the
 * first rule that fits.
 */
#include "following/front_program.h"

namespace tessarin {
namespace {

constexpr std::string_view kDeletedMark = " (deleted)";

}  // namespace

std::string_view WithoutDeletedMark(std::string_view exePath) {
    if (exePath.ends_with(kDeletedMark)) {
        exePath.remove_suffix(kDeletedMark.size());
    }
    return exePath;
}

bool RuleMatches(const ProgramRule& rule, const FrontProgram& program) {
    switch (rule.kind) {
        case MatchKind::ExePath:
            // Both sides lose the mark, so a rule saved with a marked path matches too; an unknown
            // path matches no rule.
            return !program.exePath.empty() &&
                   WithoutDeletedMark(rule.program) == WithoutDeletedMark(program.exePath);
        case MatchKind::WindowClass:
            return !program.windowClass.empty() &&
                   SameProgram(rule, {MatchKind::WindowClass, program.windowClass, 0});
        case MatchKind::AppId:
            return !program.appId.empty() && rule.program == program.appId;
    }
    return false;
}

const ProgramRule* FindRule(const ProgramRules& rules, const FrontProgram& program) {
    for (const ProgramRule& rule : rules.rules) {
        if (RuleMatches(rule, program)) {
            // Points into rules.rules, so it holds only until that vector changes.
            return &rule;
        }
    }
    return nullptr;
}

}  // namespace tessarin
