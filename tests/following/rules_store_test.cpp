/*
 * Checks how the program rules are kept in the user store: what an absent store means, the exact
 * text written, which damaged values are dropped, and what happens when the store cannot be
 * opened. Every test makes its own ScopedAppPaths first, and UserStorePath is used after that.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "following/rules_store.h"
#include "shell/settings/application_profile.h"
#include "shell/settings/user_store.h"
#include "support/scoped_app_paths.h"

namespace tessarin {
namespace {

using testing::ScopedAppPaths;

TEST(RulesStore, NothingStoredMeansOffWithNoRules) {
    ScopedAppPaths paths;
    const RulesRead read = ReadProgramRules();
    // A store that does not exist yet counts as readable, unlike one that fails to open.
    EXPECT_TRUE(read.readable);
    EXPECT_FALSE(read.rules.following);
    EXPECT_EQ(read.rules.defaultProfile, kLeaveProfile);
    EXPECT_TRUE(read.rules.rules.empty());
}

TEST(RulesStore, WritesASectionOfItsOwnAndReadsItBack) {
    ScopedAppPaths paths;
    // A foreign section written first shows that saving the rules leaves other settings in place.
    ASSERT_TRUE(WriteProfileString(kProfilesSection, u"Flip", u"1"));
    ProgramRules rules;
    rules.following = true;
    rules.defaultProfile = 0;
    SetRule(rules, {MatchKind::ExePath, "/opt/My Game/run (x)", 2});
    SetRule(rules, {MatchKind::WindowClass, "Editor", 1});
    SetRule(rules, {MatchKind::AppId, "org.example.Term", 0});
    ASSERT_TRUE(WriteProgramRules(rules));
    rules.rules.pop_back();  // a shorter list leaves no old entry behind
    ASSERT_TRUE(WriteProgramRules(rules));

    // Profiles count from 0 in memory and from 1 in the store: default 0 is written as 1 and
    // profile 2 as "exe 3". The program is the rest of the line, so it may hold spaces and
    // brackets.
    EXPECT_EQ(testing::ReadText(UserStorePath()),
              "# Tessarin user settings\n"
              "[Software\\Tessarin_Brenlo\\Marvik Driver\\PROFILES]\n"
              "Flip=sz:1\n"
              "[Software\\Vorlo\\ProgramProfiles]\n"
              "Following=dword:00000001\n"
              "Default=dword:00000001\n"
              "Rule001=sz:exe 3 /opt/My Game/run (x)\n"
              "Rule002=sz:class 2 Editor\n");
    const RulesRead read = ReadProgramRules();
    ASSERT_TRUE(read.readable);
    EXPECT_TRUE(read.rules.following);
    EXPECT_EQ(read.rules.defaultProfile, 0);
    ASSERT_EQ(read.rules.rules.size(), 2u);
    EXPECT_EQ(read.rules.rules[0].program, "/opt/My Game/run (x)");
    EXPECT_EQ(read.rules.rules[0].profile, 2);
    EXPECT_EQ(read.rules.rules[1].kind, MatchKind::WindowClass);
    EXPECT_EQ(ReadProfileString(kProfilesSection, u"Flip", u"0"), u"1");
}

// The section is found despite its lower case. Following and Rule004 have the wrong type, profiles
// 4 and 0 lie outside 1 to 3, and the other bad rules have an unknown kind, no program or no space
// after the number. Each is skipped by itself, so Rule007 is still read, its 2 becoming profile 1.
TEST(RulesStore, ValuesThatCannotBeReadAreLeftOut) {
    ScopedAppPaths paths;
    std::filesystem::create_directories(UserStorePath().parent_path());
    testing::WriteText(UserStorePath(),
                       "[software\\vorlo\\programprofiles]\n"
                       "Following=sz:1\n"
                       "Default=dword:00000004\n"
                       "Rule001=sz:exe 4 /usr/bin/a\n"
                       "Rule002=sz:window 1 /usr/bin/b\n"
                       "Rule003=sz:exe 1\n"
                       "Rule004=dword:00000001\n"
                       "Rule005=sz:exe 0 /usr/bin/c\n"
                       "Rule006=sz:exe 2x/usr/bin/d\n"
                       "Rule007=sz:class 2 Good\n"
                       "garbage line\n");
    const RulesRead read = ReadProgramRules();
    ASSERT_TRUE(read.readable);
    EXPECT_FALSE(read.rules.following);
    EXPECT_EQ(read.rules.defaultProfile, kLeaveProfile);
    ASSERT_EQ(read.rules.rules.size(), 1u);
    EXPECT_EQ(read.rules.rules[0].program, "Good");
    EXPECT_EQ(read.rules.rules[0].profile, 1);
}

// Writing has to fail too, since replacing a store that could not be read would lose its contents.
TEST(RulesStore, AStoreThatCannotBeReadIsNeitherReadNorReplaced) {
    ScopedAppPaths paths;
    std::filesystem::create_directories(UserStorePath());  // a folder where the file belongs
    EXPECT_FALSE(ReadProgramRules().readable);
    ProgramRules on;
    on.following = true;
    EXPECT_FALSE(WriteProgramRules(on));
    EXPECT_TRUE(std::filesystem::is_directory(UserStorePath()));
}

}  // namespace
}  // namespace tessarin
