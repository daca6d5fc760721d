#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tessarin {

// How a rule names its program. Stored by name ("exe", "class", "app-id"); new kinds are only
// ever added.
enum class MatchKind { ExePath, WindowClass, AppId };

// A keyboard profile 0-2, or none: the keyboard is left as it is.
inline constexpr int kLeaveProfile = -1;

struct ProgramRule {
    MatchKind kind = MatchKind::ExePath;
    std::string program;  // the executable's path, the class part of WM_CLASS, or the app id
    int profile = 0;      // keyboard profile 0-2

    friend bool operator==(const ProgramRule&, const ProgramRule&) = default;
};

// The keyboard's profile following the program in front. Off until the user turns it on.
struct ProgramRules {
    bool following = false;
    int defaultProfile = kLeaveProfile;  // for every program without a rule
    std::vector<ProgramRule> rules;      // the first that matches counts

    friend bool operator==(const ProgramRules&, const ProgramRules&) = default;
};

std::string_view MatchKindName(MatchKind kind);
// False for a name that is no kind.
bool MatchKindFromName(std::string_view name, MatchKind& kind);

// Whether two rules name the same program: the same kind and program (a class without regard
// to ASCII case).
bool SameProgram(const ProgramRule& a, const ProgramRule& b);

// Adds the rule, or gives the rule of the same program its profile.
void SetRule(ProgramRules& rules, const ProgramRule& rule);
// Removes every rule naming the program (of any kind; a class without regard to case). False
// when there was none.
bool RemoveRule(ProgramRules& rules, std::string_view program);

}  // namespace tessarin
