#include "mainwindow/tray/tray_menu.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>

#include <string>

#include "mainwindow/messages/english_paths.h"
#include "mainwindow/tray/qt_tray_icon_view.h"

namespace tessarin {
namespace {

using testing::EnglishPaths;

QStringList TextsWhenOpened(TrayMenu& menu) {
    menu.Menu().popup(QPoint(10, 10));
    QCoreApplication::processEvents();
    QStringList texts;
    for (const QAction* action : menu.Menu().actions()) {
        texts << action->text();
    }
    menu.Menu().hide();
    return texts;
}

TEST(TrayMenuTest, TextsAreLookedUpWhenTheMenuOpens) {
    EnglishPaths english;
    TrayMenu menu({});
    EXPECT_EQ(TextsWhenOpened(menu), (QStringList{"Open", "About", "Exit"}));
    EXPECT_EQ(menu.Menu().defaultAction(), menu.Menu().actions().front());
}

TEST(TrayMenuTest, MissingKeyShowsError) {
    EnglishPaths english("[TEXT]\nMENU_11=Show\nMENU_33=Quit\n");
    TrayMenu menu({});
    EXPECT_EQ(TextsWhenOpened(menu), (QStringList{"Show", "#Error", "Quit"}));
}

TEST(TrayMenuTest, ItemsRunTheirCommands) {
    EnglishPaths english;
    std::string ran;
    TrayMenu menu({.open = [&] { ran += "open "; },
                   .about = [&] { ran += "about "; },
                   .exit = [&] { ran += "exit "; }});
    for (QAction* action : menu.Menu().actions()) {
        action->trigger();
    }
    EXPECT_EQ(ran, "open about exit ");
}

TEST(QtTrayIconViewTest, DoubleClickOpensAndSingleClickDoesNothing) {
    EnglishPaths english;
    int opened = 0;
    QtTrayIconView view(TrayIconFolder(testing::BinFolder()),
                        {.open = [&] { ++opened; }, .about = {}, .exit = {}});
    view.Create(u"Tessarin keyboard utility", 128);
    ASSERT_NE(view.Icon(), nullptr);
    EXPECT_EQ(view.Icon()->toolTip(), QString("Tessarin keyboard utility"));
    EXPECT_EQ(view.Icon()->contextMenu(), &view.Menu().Menu());
    EXPECT_FALSE(view.Icon()->icon().isNull()) << "Skins/Icons/icon_128.png of the build";
    emit view.Icon()->activated(QSystemTrayIcon::Trigger);
    EXPECT_EQ(opened, 0);
    emit view.Icon()->activated(QSystemTrayIcon::DoubleClick);
    EXPECT_EQ(opened, 1);
    view.Remove();
    EXPECT_EQ(view.Icon(), nullptr);
}

}  // namespace
}  // namespace tessarin
