/*
 * Keeps the list of program rules and the names of their kinds. SetRule compares kind and program,
 * while RemoveRule goes by program alone and so can drop rules of several kinds. Both rest on
 * NamesProgram, which picks the comparison from the rule's kind.
 */
#include "following/program_rules.h"

#include <algorithm>
#include <array>

namespace tessarin {
namespace {

struct KindName {
    MatchKind kind;
    std::string_view name;
};

constexpr std::array<KindName, 3> kKindNames = {{
    {MatchKind::ExePath, "exe"},
    {MatchKind::WindowClass, "class"},
    {MatchKind::AppId, "app-id"},
}};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        // Shifts A-Z only ('A' 65 becomes 'a' 97), so other bytes, UTF-8 ones included, must match
        // exactly.
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
        return lower(x) == lower(y);
    });
}

bool NamesProgram(const ProgramRule& rule, std::string_view program) {
    return rule.kind == MatchKind::WindowClass ? SameIgnoringCase(rule.program, program)
                                               : rule.program == program;
}

}  // namespace

std::string_view MatchKindName(MatchKind kind) {
    for (const KindName& entry : kKindNames) {
        if (entry.kind == kind) {
            return entry.name;
        }
    }
    // A value outside the table gives an empty name.
    return {};
}

bool MatchKindFromName(std::string_view name, MatchKind& kind) {
    for (const KindName& entry : kKindNames) {
        if (entry.name == name) {
            kind = entry.kind;
            return true;
        }
    }
    return false;
}

bool SameProgram(const ProgramRule& a, const ProgramRule& b) {
    return a.kind == b.kind && NamesProgram(a, b.program);
}

void SetRule(ProgramRules& rules, const ProgramRule& rule) {
    const auto same = std::ranges::find_if(
        rules.rules, [&](const ProgramRule& other) { return SameProgram(other, rule); });
    if (same != rules.rules.end()) {
        // Changed in place, so the rule keeps its position and with it its precedence.
        same->profile = rule.profile;
        return;
    }
    rules.rules.push_back(rule);
}

bool RemoveRule(ProgramRules& rules, std::string_view program) {
    return std::erase_if(rules.rules,
                         [&](const ProgramRule& rule) { return NamesProgram(rule, program); }) > 0;
}

}  // namespace tessarin
