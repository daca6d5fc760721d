/*
 * Runs menu command numbers through RunProfileCommand and checks both its result, true for a
 * number it handles, and the effect. For the switching commands the effect is the profile in the
 * simulated keyboard's status; for backup and restore it is the file written and the host's
 * modified flag.
 */
#include "profiles/switching/profile_commands.h"

#include <gtest/gtest.h>

#include "mainwindow/messages/sim_keyboard.h"
#include "profiles/support/profiles_fixture.h"

namespace tessarin::testing {
namespace {

using ProfileCommandsTest = ProfilesTest;

TEST_F(ProfileCommandsTest, MenuCommandsSwitchProfiles) {
    SimKeyboard keyboard;
    ASSERT_TRUE(keyboard.ready());
    struct Case {
        int command;
        int profile;  // on the keyboard afterwards
    };
    // The cases share one keyboard and run in order, so a command that switches nothing shows the
    // profile of the case before: 9000 after 9002 still reads 1.
    for (const Case c :
         {Case{9003, 2}, Case{9002, 1}, Case{9000, 1}, Case{9004, 0}, Case{9200, 0}}) {
        EXPECT_TRUE(RunProfileCommand(switching, Dialogs(), c.command));
        EXPECT_EQ(keyboard.sim().Dump("status").at(10), c.profile) << c.command;
    }
    EXPECT_FALSE(RunProfileCommand(switching, Dialogs(), 9201));
    EXPECT_FALSE(RunProfileCommand(switching, Dialogs(), 8999));
}

TEST_F(ProfileCommandsTest, ButtonMenuCommandsRestoreAndBackUp) {
    next = folder / "backup.fwc";
    EXPECT_TRUE(RunProfileCommand(switching, Dialogs(), 32777));
    EXPECT_EQ(ReadBytes(*next).size(), 32832u);
    host.modified = true;
    EXPECT_TRUE(RunProfileCommand(switching, Dialogs(), 32776));
    EXPECT_TRUE(host.modified);  // no keyboard took the restore: it stays to be applied
    EXPECT_EQ(startNames.size(), 2u);
}

}  // namespace
}  // namespace tessarin::testing
