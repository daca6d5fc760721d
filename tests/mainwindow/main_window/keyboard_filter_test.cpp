#include <QApplication>
#include <QComboBox>
#include <QTest>

#include "main_window_fixture.h"
#include "mainwindow/main_window/key_filter.h"
#include "presentation/skin/png_button.h"

namespace tessarin::testing {
namespace {

TEST(FilterKey, SwallowsEnterEscAndArrowsOnlyInTheModeList) {
    const struct {
        int key;
        bool pressed;
        bool modeListFocused;
        KeyVerdict verdict;
    } cases[] = {
        {Qt::Key_Return, true, false, KeyVerdict::Swallow},
        {Qt::Key_Enter, false, false, KeyVerdict::Swallow},
        {Qt::Key_Escape, true, true, KeyVerdict::Swallow},
        {Qt::Key_Escape, false, false, KeyVerdict::Swallow},
        {Qt::Key_Down, true, true, KeyVerdict::Swallow},
        {Qt::Key_Left, false, true, KeyVerdict::Swallow},
        {Qt::Key_Down, true, false, KeyVerdict::Pass},
        {Qt::Key_F1, true, false, KeyVerdict::OpenHelp},
        {Qt::Key_F1, false, true, KeyVerdict::Swallow},
        {Qt::Key_A, true, true, KeyVerdict::Pass},
        {Qt::Key_End, true, true, KeyVerdict::Pass},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FilterKey(c.key, c.pressed, c.modeListFocused), c.verdict)
            << c.key << " " << c.pressed << " " << c.modeListFocused;
    }
}

TEST_F(MainWindowTest, EscAndEnterDoNothing) {
    CTessarinDlg& dlg = MakeInitialisedWindow();
    int actions = 0;
    dlg.SetActions({.apply = [&] { ++actions; },
                    .exitSystem = [&] { ++actions; },
                    .keyButton = [&](int) { ++actions; }});
    dlg.ShowWithTaskbarButton();
    for (QWidget* target : {static_cast<QWidget*>(&dlg), static_cast<QWidget*>(dlg.Button(1)),
                            static_cast<QWidget*>(dlg.Button(1022))}) {
        for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter}) {
            QTest::keyClick(target, key);
        }
    }
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), 0);
    EXPECT_EQ(actions, 0);
    EXPECT_TRUE(openedUrls_.empty());
}

TEST_F(MainWindowTest, ArrowKeysDoNotChangeTheModeListWhileItHasTheFocus) {
    CTessarinDlg& dlg = MakeInitialisedWindow();
    QComboBox* modes = dlg.LightingModeList();
    modes->addItems({QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")});
    modes->setCurrentIndex(1);
    dlg.ShowWithTaskbarButton();
    QApplication::setActiveWindow(&dlg);
    modes->setFocus();
    ASSERT_TRUE(modes->hasFocus());
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_Left, Qt::Key_Right}) {
        QTest::keyClick(modes, key);
        EXPECT_EQ(modes->currentIndex(), 1) << key;
    }
    QTest::keyClick(modes, Qt::Key_End);  // other keys still reach the list
    EXPECT_EQ(modes->currentIndex(), 2);
}

TEST_F(MainWindowTest, F1AnywhereOpensTheHelp) {
    CTessarinDlg& dlg = MakeInitialisedWindow();
    dlg.ShowWithTaskbarButton();
    QTest::keyClick(dlg.Button(1000), Qt::Key_F1);
    QTest::keyClick(dlg.LightingModeList(), Qt::Key_F1);
    EXPECT_EQ(openedUrls_.size(), 2u);
}

}  // namespace
}  // namespace tessarin::testing

namespace tessarin::testing {
namespace {

TEST_F(MainWindowTest, RemovalLeavesTheFocusInTheModeListSinceTheArrowIsDisabled) {
    CTessarinDlg& dlg = MakeInitialisedWindow();
    dlg.ShowWithTaskbarButton();
    QApplication::setActiveWindow(&dlg);
    dlg.Button(1006)->setFocus();
    dlg.MoveFocusAfterRemoval();
    EXPECT_TRUE(dlg.LightingModeList()->hasFocus());
}

}  // namespace
}  // namespace tessarin::testing
