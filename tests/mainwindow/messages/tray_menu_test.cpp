/*
 * Opens the tray menu and triggers its actions from code, with lambdas as commands that record
 * what ran. Texts are looked up when the menu opens, so tests read them through TextsWhenOpened;
 * the check mark follows the startsWithSession answer at opening and again after a trigger. The
 * last test covers the Qt icon that carries the menu and turns a double click into the open
 * command.
 */
#include "mainwindow/tray/tray_menu.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>

#include <filesystem>
#include <string>

#include "mainwindow/messages/english_paths.h"
#include "mainwindow/tray/qt_tray_icon_view.h"
#include "platform/autostart/autostart_entry.h"
#include "support/temp_folder.h"

namespace tessarin {
namespace {

using testing::EnglishPaths;
using testing::TempFolder;

QStringList TextsWhenOpened(TrayMenu& menu) {
    // popup returns at once, where exec would block until the menu closes; the events handled next
    // let the opening finish.
    menu.Menu().popup(QPoint(10, 10));
    QCoreApplication::processEvents();
    QStringList texts;
    for (const QAction* action : menu.Menu().actions()) {
        texts << action->text();
    }
    // Closed again so that the next call is a new opening that looks everything up afresh.
    menu.Menu().hide();
    return texts;
}

TEST(TrayMenuTest, TextsAreLookedUpWhenTheMenuOpens) {
    EnglishPaths english;
    TrayMenu menu({});
    EXPECT_EQ(TextsWhenOpened(menu),
              (QStringList{"Open", "About", "Start with the desktop session", "Exit"}));
    EXPECT_EQ(menu.Menu().defaultAction(), menu.Menu().actions().front());
}

TEST(TrayMenuTest, MissingKeyShowsError) {
    EnglishPaths english("[TEXT]\nMENU_11=Show\nMENU_33=Quit\n");
    TrayMenu menu({});
    // MENU_11 and MENU_33 name the first and last items; the two between have no key in this file
    // and show #Error instead of an empty text.
    EXPECT_EQ(TextsWhenOpened(menu), (QStringList{"Show", "#Error", "#Error", "Quit"}));
}

TEST(TrayMenuTest, ItemsRunTheirCommands) {
    EnglishPaths english;
    std::string ran;
    TrayMenu menu({.open = [&] { ran += "open "; },
                   .about = [&] { ran += "about "; },
                   .exit = [&] { ran += "exit "; },
                   .startsWithSession = {},
                   .setStartsWithSession = {}});
    for (QAction* action : menu.Menu().actions()) {
        // The check item is left out because it has no session commands here; the expected string
        // holds just the three plain commands.
        if (action != menu.StartWithSessionItem()) {
            action->trigger();
        }
    }
    EXPECT_EQ(ran, "open about exit ");
}

// The check item over the real autostart entries of a temporary config folder.
TEST(TrayMenuTest, StartWithTheSessionWritesAndRemovesTheUserEntry) {
    EnglishPaths english;
    TempFolder temp;
    // Both folders lie inside the temporary one, so the autostart entries of whoever runs the test
    // stay untouched.
    AutostartFolders folders{temp / "config/autostart", {temp / "xdg/autostart"}};
    const std::filesystem::path entry = folders.user / kAutostartEntryName;
    TrayMenu menu({.open = {},
                   .about = {},
                   .exit = {},
                   .startsWithSession = [&] { return IsAutostartEnabled(folders); },
                   .setStartsWithSession =
                       [&](bool on) {
                           std::string error;
                           EXPECT_TRUE(SetAutostartEnabled(folders, on, "/usr/bin/tessarin", error))
                               << error;
                       }});
    QAction* item = menu.StartWithSessionItem();
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isCheckable());
    // Opening reads the entries; neither folder has one yet, so the item starts unchecked.
    TextsWhenOpened(menu);
    EXPECT_FALSE(item->isChecked());

    item->trigger();
    EXPECT_TRUE(std::filesystem::exists(entry));
    EXPECT_TRUE(item->isChecked());

    // Someone else removes the entry: the menu shows it when it opens next.
    std::filesystem::remove(entry);
    TextsWhenOpened(menu);
    EXPECT_FALSE(item->isChecked());

    // The first trigger writes the entry and the second removes it, so the pair ends where it
    // began.
    item->trigger();
    item->trigger();
    EXPECT_FALSE(std::filesystem::exists(entry));
    EXPECT_FALSE(item->isChecked());
}

TEST(TrayMenuTest, ASwitchThatFailsLeavesTheItemAsTheEntriesAre) {
    EnglishPaths english;
    TrayMenu menu({.open = {},
                   .about = {},
                   .exit = {},
                   .startsWithSession = [] { return false; },
                   .setStartsWithSession = [](bool) {}});
    // Qt flips a checkable action before it reports the trigger, so the item would stay checked
    // unless the menu asked startsWithSession again afterwards.
    menu.StartWithSessionItem()->trigger();
    EXPECT_FALSE(menu.StartWithSessionItem()->isChecked());
}

TEST(QtTrayIconViewTest, DoubleClickOpensAndSingleClickDoesNothing) {
    EnglishPaths english;
    int opened = 0;
    QtTrayIconView view(TrayIconFolder(testing::BinFolder()), {.open = [&] { ++opened; },
                                                               .about = {},
                                                               .exit = {},
                                                               .startsWithSession = {},
                                                               .setStartsWithSession = {}});
    view.Create(u"Tessarin keyboard utility", 128);
    ASSERT_NE(view.Icon(), nullptr);
    EXPECT_EQ(view.Icon()->toolTip(), QString("Tessarin keyboard utility"));
    EXPECT_EQ(view.Icon()->contextMenu(), &view.Menu().Menu());
    EXPECT_FALSE(view.Icon()->icon().isNull()) << "Skins/Icons/icon_128.png of the build";
    // The signal is emitted by hand, so the test needs no real click.
    emit view.Icon()->activated(QSystemTrayIcon::Trigger);
    EXPECT_EQ(opened, 0);
    emit view.Icon()->activated(QSystemTrayIcon::DoubleClick);
    EXPECT_EQ(opened, 1);
    view.Remove();
    EXPECT_EQ(view.Icon(), nullptr);
}

}  // namespace
}  // namespace tessarin
