/*
 * Checks that the tray menu has the item for program profiles, in second place, only when its
 * callback is given, and that choosing it runs the callback.
 */
#include <gtest/gtest.h>

#include <QAction>

#include "mainwindow/tray/tray_menu.h"
#include "support/scoped_app_paths.h"

namespace tessarin {
namespace {

TEST(TrayMenuRulesItem, OpensTheProgramsProfilesSecondWhenGiven) {
    testing::ScopedAppPaths paths;
    int opened = 0;
    TrayMenu with({.open = {},
                   .about = {},
                   .exit = {},
                   .startsWithSession = {},
                   .setStartsWithSession = {},
                   .programProfiles = [&] { ++opened; }});
    TrayMenu without({});
    ASSERT_EQ(with.Menu().actions().size(), 5);
    EXPECT_EQ(without.Menu().actions().size(), 4);
    QAction* item = with.Menu().actions().at(1);
    EXPECT_EQ(item->data().toString(), "MENU_PROGRAM_PROFILES");
    item->trigger();
    EXPECT_EQ(opened, 1);
    // The other items keep their texts' keys.
    with.SetTexts();
    // The extra item moves the later ones down by one; renewing the texts must go by each item's
    // key, not its position.
    EXPECT_EQ(with.Menu().actions().at(2)->data().toString(), "MENU_22");
    EXPECT_EQ(with.Menu().actions().back()->data().toString(), "MENU_33");
}

}  // namespace
}  // namespace tessarin
