/*
 * Checks the state that Initialise leaves behind, before anything is clicked or shown. The fixture
 * writes a skin with chosen parts left out, Initialise reads it, and the tests compare the
 * controls with the same Main.ini. A missing background or mask makes Initialise fail, while a
 * missing control key costs only that control.
 */
#include <QComboBox>
#include <QSlider>
#include <QTest>

#include "main_window_fixture.h"
#include "mainwindow/main_window/lighting_layout.h"
#include "platform/desktop/open_help.h"
#include "presentation/skin/color_static.h"
#include "presentation/skin/png_button.h"
#include "presentation/skin/skin_rect.h"

namespace tessarin::testing {
namespace {

TEST_F(MainWindowTest, InitialiseFailsWhenTheBackgroundOrMaskCannotBeLoaded) {
    const struct {
        bool background;
        bool mask;
    } cases[] = {{false, true}, {true, false}, {false, false}};
    // MakeWindow rewrites the skin and replaces the window on each pass, so no case starts from a
    // window that has already failed.
    for (const auto& c : cases) {
        CTessarinDlg& dlg = MakeWindow({.background = c.background, .mask = c.mask});
        EXPECT_FALSE(dlg.Initialise()) << c.background << c.mask;
        EXPECT_FALSE(dlg.isVisible());
    }
}

TEST_F(MainWindowTest, InitialisedWindowIsHiddenFramelessShapedAndWithoutTaskbarButton) {
    CTessarinDlg& dlg = MakeInitialisedWindow();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.size(), QSize(kSkinWidth, kSkinHeight));
    // The window type is a group of bits that Qt::Tool shares with other types, so the whole group
    // is compared; testing for a single flag would accept a dialog too. A tool window gets no
    // taskbar button.
    EXPECT_EQ(dlg.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_TRUE(dlg.windowFlags() & Qt::FramelessWindowHint);
    // The fixture's mask cuts nothing away, so the shape is the full picture.
    EXPECT_EQ(dlg.mask(), QRegion(0, 0, kSkinWidth, kSkinHeight));
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Fixture Caption"));
    EXPECT_FALSE(dlg.IsModified());
    // Apply has nothing to do until the window is modified.
    EXPECT_FALSE(dlg.Button(1006)->isEnabled());
}

TEST_F(MainWindowTest, ControlsArePlacedFromTheSkinAsTheirKindsSay) {
    CTessarinDlg& dlg = MakeInitialisedWindow();
    const std::filesystem::path skin = ProgramFolder() / "Skins" / "Main.ini";
    EXPECT_EQ(dlg.Button(1)->geometry(), ToQRect(ReadSkinRect(skin, "BUTTONINFO", "CONTROL_OK")));
    EXPECT_EQ(dlg.Button(1)->PicturePosition(), dlg.Button(1)->geometry().topLeft());
    for (const LightingLayoutRow& row : kLightingControls) {
        QWidget* control = dlg.LightingControl(row.id);
        // Stops the test at a missing control, since the next line reads its geometry.
        ASSERT_NE(control, nullptr) << row.id;
        EXPECT_EQ(control->geometry(), ToQRect(ReadSkinRect(skin, "BUTTONINFO", row.skinKey)))
            << row.skinKey;
    }
    EXPECT_NE(dynamic_cast<ColorStatic*>(dlg.LightingControl(1204)), nullptr);
    EXPECT_NE(dynamic_cast<QSlider*>(dlg.LightingControl(1178)), nullptr);
    EXPECT_EQ(dynamic_cast<QSlider*>(dlg.LightingControl(1179))->maximum(), 5);
    EXPECT_NE(dynamic_cast<CPngButton*>(dlg.LightingControl(1155)), nullptr);
    // The named accessor and the lookup by id must lead to the same object.
    EXPECT_EQ(dlg.LightingModeList(), dlg.LightingControl(1146));
    QComboBox* patterns = dlg.PatternList();
    // The window is not shown yet, so isVisible would be false for every child; isHidden is true
    // only for a control that stays hidden when its parent appears.
    EXPECT_TRUE(patterns->isHidden());
    ASSERT_EQ(patterns->count(), 5);
    EXPECT_EQ(patterns->itemText(0), QStringLiteral("USER_MODE1"));
    EXPECT_EQ(patterns->itemText(4), QStringLiteral("USER_MODE5"));
    // An unknown id gives null, and so does a plain button's id asked of LightingControl, so
    // callers have to check the result.
    EXPECT_EQ(dlg.Button(12345), nullptr);
    EXPECT_EQ(dlg.LightingControl(1), nullptr);
}

TEST_F(MainWindowTest, VersionLabelIsDisabledAndEmpty) {
    CTessarinDlg& dlg = MakeInitialisedWindow();
    CPngButton* version = dlg.Button(1134);
    EXPECT_FALSE(version->isEnabled());
    EXPECT_TRUE(version->text().isEmpty());
    EXPECT_EQ(version->Caption().typeface, QStringLiteral("Verdana Unicode MS"));
    EXPECT_EQ(version->Caption().pointSize, 8);
}

TEST_F(MainWindowTest, MissingHelpKeyLeavesHelpDisabledAtOneOneButF1StillOpensHelp) {
    CTessarinDlg& dlg = MakeInitialisedWindow({.leftOutKeys = {"CONTROL_HELP"}});
    CPngButton* help = dlg.Button(1122);
    // A control whose key is missing is put at (1, 1) with a size of 1 by 1, and is disabled so
    // that this one pixel cannot be clicked.
    EXPECT_EQ(help->geometry(), QRect(1, 1, 1, 1));
    EXPECT_FALSE(help->isEnabled());
    QTest::mouseClick(help, Qt::LeftButton);
    EXPECT_TRUE(openedUrls_.empty());

    dlg.ShowWithTaskbarButton();
    // F1 is sent to another button, which shows that help by key does not depend on the help
    // button being enabled.
    QTest::keyClick(dlg.Button(1), Qt::Key_F1);
    ASSERT_EQ(openedUrls_.size(), 1u);
    EXPECT_EQ(openedUrls_[0], HelpIndexUrl(ProgramFolder()));
    EXPECT_TRUE(openedUrls_[0].toLocalFile().endsWith(QStringLiteral("/Help/index.html")));
}

TEST_F(MainWindowTest, MissingKeyButtonKeyLeavesItDisabledAtOneOne) {
    CTessarinDlg& dlg = MakeInitialisedWindow({.leftOutKeys = {"KEY_001", "FUNC_G2"}});
    // The two left-out keys belong to 1022 and 1001. 1000 and 1010 are there to show that the loss
    // does not spread; 1010 counts as enabled because the flip is 0 by default.
    const struct {
        int id;
        bool leftOut;
    } cases[] = {{1022, true}, {1001, true}, {1000, false}, {1010, false}};
    for (const auto& [id, leftOut] : cases) {
        EXPECT_EQ(dlg.Button(id)->geometry() == QRect(1, 1, 1, 1), leftOut) << id;
        EXPECT_EQ(dlg.Button(id)->isEnabled(), !leftOut) << id;
    }
}

}  // namespace
}  // namespace tessarin::testing
