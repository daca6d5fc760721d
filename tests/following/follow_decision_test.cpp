/*
 * Checks which profile ProfileToFollow picks for the program in front, or kLeaveProfile when
 * nothing should change. Each case joins a rule set from GameRules with a situation: the front
 * program, the application's own process id, whether a dialog or edits are open, and the current
 * profile.
 */
#include <gtest/gtest.h>

#include "following/follow_decision.h"

namespace tessarin {
namespace {

constexpr int kOwnPid = 100;

// The default applies when no rule matches; kLeaveProfile as default means staying put.
ProgramRules GameRules(bool following, int defaultProfile) {
    ProgramRules rules;
    rules.following = following;
    rules.defaultProfile = defaultProfile;
    SetRule(rules, {MatchKind::ExePath, "/usr/games/game", 2});
    SetRule(rules, {MatchKind::WindowClass, "Editor", 1});
    return rules;
}

struct DecisionCase {
    const char* what;
    ProgramRules rules;
    FollowSituation situation;
    int expected;
};

TEST(FollowDecision, SwitchesOnlyToAnotherProfileNamedForTheProgramInFront) {
    const FrontProgram game{200, "/usr/games/game", "Game", ""};
    const FrontProgram editor{300, "/usr/bin/ed", "editor", ""};
    const FrontProgram other{400, "/usr/bin/other", "Other", ""};
    // Same path as the game, so the process id alone keeps the path rule from choosing profile 2.
    const FrontProgram own{kOwnPid, "/usr/games/game", "Game", ""};
    // The blocking cases would switch otherwise: with edits open the game's rule would give 2 from
    // 0. An empty front program does not get the default either, while a class without process id
    // or path still matches its rule.
    const DecisionCase cases[] = {
        {"rule by path", GameRules(true, kLeaveProfile), {game, kOwnPid, false, 0}, 2},
        {"rule by class", GameRules(true, kLeaveProfile), {editor, kOwnPid, false, 0}, 1},
        {"already there", GameRules(true, kLeaveProfile), {game, kOwnPid, false, 2}, kLeaveProfile},
        {"profile unknown", GameRules(true, kLeaveProfile), {game, kOwnPid, false, -1}, 2},
        {"following off", GameRules(false, 0), {game, kOwnPid, false, 0}, kLeaveProfile},
        {"no rule, leave",
         GameRules(true, kLeaveProfile),
         {other, kOwnPid, false, 1},
         kLeaveProfile},
        {"no rule, default", GameRules(true, 0), {other, kOwnPid, false, 1}, 0},
        {"default already there", GameRules(true, 0), {other, kOwnPid, false, 0}, kLeaveProfile},
        {"own window", GameRules(true, 0), {own, kOwnPid, false, 1}, kLeaveProfile},
        {"dialog or edits open", GameRules(true, 0), {game, kOwnPid, true, 0}, kLeaveProfile},
        {"no window in front", GameRules(true, 0), {{}, kOwnPid, false, 1}, kLeaveProfile},
        {"class only",
         GameRules(true, kLeaveProfile),
         {{0, "", "EDITOR", ""}, kOwnPid, false, 0},
         1},
    };
    for (const DecisionCase& c : cases) {
        EXPECT_EQ(ProfileToFollow(c.rules, c.situation), c.expected) << c.what;
    }
}

}  // namespace
}  // namespace tessarin
