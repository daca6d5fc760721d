#include <gtest/gtest.h>

#include <QAction>
#include <QActionGroup>

#include "device/commands/active_profile.h"
#include "mainwindow/messages/sim_keyboard.h"
#include "profiles/support/profiles_fixture.h"

namespace tessarin::testing {
namespace {

using SyncAndMenuTest = ProfilesTest;

struct MenuItem {
    int command;  // 0 for the separator
    QString text;
    bool checked;
};

std::vector<MenuItem> Items(const QMenu& menu) {
    std::vector<MenuItem> items;
    for (const QAction* action : menu.actions()) {
        items.push_back({action->isSeparator() ? 0 : action->data().toInt(), action->text(),
                         action->isChecked()});
    }
    return items;
}

TEST_F(SyncAndMenuTest, MenuChecksTheKeyboardsProfile) {
    SimKeyboard keyboard;
    ASSERT_TRUE(keyboard.ready());
    ASSERT_EQ(SetActiveProfile(2), 1);
    std::vector<int> commands;
    switching.SetMenuCommand([&](int command) { commands.push_back(command); });
    switching.BuildProfileMenu(true);
    const std::vector<MenuItem> items = Items(*switching.Menu());
    ASSERT_EQ(items.size(), 5u);
    const QString name = QStringLiteral("$Profile0");
    EXPECT_EQ(items[0].command, 9000);
    EXPECT_EQ(items[0].text, QStringLiteral("Default profile"));
    EXPECT_EQ(items[1].command, 0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(items[2 + i].command, 9001 + i);
        EXPECT_EQ(items[2 + i].text, name);
        EXPECT_EQ(items[2 + i].checked, i == 2);
    }
    EXPECT_FALSE(items[0].checked);
    EXPECT_EQ(host.nameText, name);
    EXPECT_EQ(host.nameTooltip, QStringLiteral("Current profile: ") + name);
    switching.Menu()->actions().at(3)->trigger();
    EXPECT_EQ(commands, std::vector<int>{9002});
}

TEST_F(SyncAndMenuTest, WithoutKeyboardTheDefaultItemIsChecked) {
    switching.BuildProfileMenu(true);
    switching.BuildProfileMenu(false);
    const std::vector<MenuItem> items = Items(*switching.Menu());
    ASSERT_EQ(items.size(), 5u);
    EXPECT_TRUE(items[0].checked);
    EXPECT_EQ(host.nameText, QStringLiteral("Default profile"));
    EXPECT_EQ(switching.Menu()->findChildren<QActionGroup*>().size(), 1);
}

TEST_F(SyncAndMenuTest, SyncReadsTheKeyboardIntoModelAndWorkingFile) {
    SimKeyboard keyboard;
    ASSERT_TRUE(keyboard.ready());
    EditAllProfiles();
    host.modified = true;
    switching.SyncFromKeyboard(false);
    EXPECT_TRUE(std::filesystem::exists(WorkingProfilePath()));
    EXPECT_EQ(ReadBytes(WorkingProfilePath()).size(), 32832u);
    KeyAction entry;
    {
        std::lock_guard lock(ModelLock());
        entry = Model().image->entries[EntryIndex(1, 20)];
    }
    EXPECT_NE(entry.code, 0x11);
    EXPECT_FALSE(host.modified);
    EXPECT_EQ(host.repaints, 1);
}

TEST_F(SyncAndMenuTest, SyncWithoutKeyboardGivesDefaultsAndLeavesTheWorkingFile) {
    const std::vector<std::uint8_t> defaults = ModelBytes();
    EnsureDataFolder();
    const std::vector<std::uint8_t> kept = {1, 2, 3};
    WriteBytes(WorkingProfilePath(), kept);
    EditAllProfiles();
    host.modified = true;
    switching.SyncFromKeyboard(true);
    EXPECT_EQ(ReadBytes(WorkingProfilePath()), kept);
    EXPECT_EQ(ModelBytes(), defaults);
    EXPECT_TRUE(host.modified);
}

}  // namespace
}  // namespace tessarin::testing
