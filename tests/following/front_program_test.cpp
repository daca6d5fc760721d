/*
 * Checks how a single rule is compared with the program in front, which rule wins when several
 * match, and how the rule list is changed. FrontProgram carries a process id, path, window class
 * and application id, and a rule looks at the one its kind names.
 */
#include <gtest/gtest.h>

#include <string>

#include "following/front_program.h"

namespace tessarin {
namespace {

struct MatchCase {
    ProgramRule rule;
    FrontProgram front;
    bool matches;
};

// Paths and application ids must match whole and in case, while window classes ignore case. Linux
// adds " (deleted)" to the path of a running program whose file was removed or replaced, and such
// a path still matches. An empty class rule does not match an empty class.
TEST(FrontProgram, RulesMatchByTheirKind) {
    const FrontProgram editor{42, "/usr/bin/editor", "Editor", ""};
    const MatchCase cases[] = {
        {{MatchKind::ExePath, "/usr/bin/editor", 1}, editor, true},
        {{MatchKind::ExePath, "/usr/bin/editor", 1},
         {42, "/usr/bin/editor (deleted)", "", ""},
         true},
        {{MatchKind::ExePath, "/usr/bin/Editor", 1}, editor, false},
        {{MatchKind::ExePath, "/usr/bin/edit", 1}, editor, false},
        {{MatchKind::ExePath, "Editor", 1}, editor, false},
        {{MatchKind::WindowClass, "editor", 1}, editor, true},
        {{MatchKind::WindowClass, "EDITOR", 1}, editor, true},
        {{MatchKind::WindowClass, "/usr/bin/editor", 1}, editor, false},
        {{MatchKind::WindowClass, "", 1}, {42, "/usr/bin/editor", "", ""}, false},
        {{MatchKind::AppId, "org.example.Editor", 1}, {0, "", "", "org.example.Editor"}, true},
        {{MatchKind::AppId, "org.example.editor", 1}, {0, "", "", "org.example.Editor"}, false},
        {{MatchKind::AppId, "Editor", 1}, editor, false},
    };
    for (const MatchCase& c : cases) {
        EXPECT_EQ(RuleMatches(c.rule, c.front), c.matches)
            << MatchKindName(c.rule.kind) << " " << c.rule.program << " against " << c.front.exePath
            << "|" << c.front.windowClass << "|" << c.front.appId;
    }
}

// Both rules fit the game, so the order of the list decides and a path gets no precedence over a
// class.
TEST(FrontProgram, TheFirstMatchingRuleCounts) {
    ProgramRules rules;
    SetRule(rules, {MatchKind::WindowClass, "Game", 2});
    SetRule(rules, {MatchKind::ExePath, "/opt/game/run", 1});
    const ProgramRule* rule = FindRule(rules, {7, "/opt/game/run", "game", ""});
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(rule->profile, 2);
    EXPECT_EQ(FindRule(rules, {7, "/opt/other", "Other", ""}), nullptr);
}

// A rule is identified by its kind and program, compared as that kind compares. "GAME" therefore
// updates the profile of "Game", and the first spelling stays.
TEST(ProgramRules, SettingARuleTwiceChangesItsProfile) {
    ProgramRules rules;
    SetRule(rules, {MatchKind::WindowClass, "Game", 2});
    SetRule(rules, {MatchKind::WindowClass, "GAME", 0});
    SetRule(rules, {MatchKind::ExePath, "Game", 1});  // another kind: a rule of its own
    ASSERT_EQ(rules.rules.size(), 2u);
    EXPECT_EQ(rules.rules[0].program, "Game");
    EXPECT_EQ(rules.rules[0].profile, 0);

    EXPECT_TRUE(RemoveRule(rules, "game"));  // the class rule only: paths keep their case
    ASSERT_EQ(rules.rules.size(), 1u);
    EXPECT_EQ(rules.rules[0].kind, MatchKind::ExePath);
    // Removing a program without a rule returns false and leaves the list alone.
    EXPECT_FALSE(RemoveRule(rules, "/usr/bin/none"));
    EXPECT_EQ(rules.rules.size(), 1u);
}

}  // namespace
}  // namespace tessarin
