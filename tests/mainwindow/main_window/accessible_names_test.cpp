// What assistive technology finds in the main window over the skin the build draws.
#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QSlider>

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "mainwindow/main_window/tessarin_dlg.h"
#include "presentation/skin/png_button.h"
#include "support/scoped_app_paths.h"

namespace tessarin::testing {
namespace {

// The roles a control that takes the focus may have here.
const std::set<QAccessible::Role> kControlRoles = {
    QAccessible::Button, QAccessible::CheckBox, QAccessible::RadioButton, QAccessible::ComboBox,
    QAccessible::Slider, QAccessible::List,     QAccessible::ListItem,
};

// Collects the result of one walk over the accessibility tree. Names are gathered instead of
// checked on the spot, so one run finds all the offenders.
struct Found {
    int focusable = 0;
    std::vector<std::string> unnamed;   // "<object name> role <n>"
    std::vector<std::string> oddRoles;  // focusable with a role no control should have
};

// Visits the node and then its children, depth first. A node that cannot take the focus is not
// counted, but its children are still visited, because a plain container may hold controls. A null
// node ends that branch.
void Walk(QAccessibleInterface* node, Found& found) {
    if (node == nullptr) {
        return;
    }
    const QAccessible::State state = node->state();
    if (state.focusable) {
        ++found.focusable;
        // An accessible node need not have a QObject behind it, so such a node is listed as "?"
        // with its role number.
        const std::string what =
            (node->object() != nullptr ? node->object()->objectName().toStdString()
                                       : std::string("?")) +
            " role " + std::to_string(node->role());
        // A name made of spaces counts as no name.
        if (node->text(QAccessible::Name).trimmed().isEmpty()) {
            found.unnamed.push_back(what);
        }
        if (kControlRoles.count(node->role()) == 0) {
            found.oddRoles.push_back(what);
        }
    }
    for (int i = 0; i < node->childCount(); ++i) {
        Walk(node->child(i), found);
    }
}

class AccessibleNamesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // These tests need the skin in the build's bin folder. Without it they are skipped, not
        // failed, and the test bodies do not run.
        if (!std::filesystem::exists(BinFolder() / "Skins" / "Main.ini")) {
            GTEST_SKIP() << "no skin in " << BinFolder();
        }
        ASSERT_TRUE(dlg_.Initialise());
        dlg_.ShowWithTaskbarButton();
    }
    // Looks the control up on each call, so a test sees the current state. The id must belong to a
    // control of the window when the result is used unchecked, as in Name.
    QAccessibleInterface* Of(int id) {
        return QAccessible::queryAccessibleInterface(dlg_.Control(id));
    }
    QString Name(int id) { return Of(id)->text(QAccessible::Name); }

    // Declared before the dialog on purpose: members are built in order and destroyed in reverse,
    // so the paths are in place for the dialog's whole life.
    ScopedAppPaths app_;  // the program folder is the build's bin folder
    CTessarinDlg dlg_;
};

TEST_F(AccessibleNamesTest, EveryFocusableControlHasANameAndTheRoleOfAControl) {
    Found found;
    Walk(QAccessible::queryAccessibleInterface(&dlg_), found);
    // Guards the two checks below, which an empty or cut-off tree would pass as well.
    EXPECT_GT(found.focusable, 150);  // the keys, the window's buttons and the panel
    // The message is built only when the check fails, and then the list has at least one entry for
    // front().
    EXPECT_TRUE(found.unnamed.empty())
        << found.unnamed.size() << " unnamed, first " << found.unnamed.front();
    EXPECT_TRUE(found.oddRoles.empty()) << found.oddRoles.front();
}

TEST_F(AccessibleNamesTest, ButtonsTellTheirRoleStateAndWhatTheyDo) {
    struct Case {
        int id;
        QAccessible::Role role;
        const char* name;
    };
    const Case cases[] = {
        {1022, QAccessible::Button, "Esc: default function"},
        {1000, QAccessible::Button, "G1, bank A: default function"},
        {1135, QAccessible::RadioButton, "Profile 1"},
        {1168, QAccessible::RadioButton, "Report rate 250 Hz"},
        {1006, QAccessible::Button, "Apply"},
        {1124, QAccessible::Button, "Exit Tessarin"},
        {1130, QAccessible::CheckBox, "Key group F1 to F4"},
        {1178, QAccessible::Slider, "Brightness"},
        {1146, QAccessible::ComboBox, "Lighting effect"},
        {1167, QAccessible::CheckBox, "Show lighting settings"},
        {1149, QAccessible::RadioButton, "Direction: left"},
    };
    // The null check is an assertion because the lines after it use the interface.
    for (const Case& c : cases) {
        ASSERT_NE(Of(c.id), nullptr) << c.id;
        EXPECT_EQ(Of(c.id)->role(), c.role) << c.id;
        EXPECT_EQ(Name(c.id), QString::fromUtf8(c.name)) << c.id;
    }

    EXPECT_FALSE(Of(1135)->state().checked);
    dlg_.Button(1136)->SetChecked(true, true);
    EXPECT_TRUE(Of(1136)->state().checkable);
    EXPECT_TRUE(Of(1136)->state().checked);
    EXPECT_TRUE(Of(1006)->state().disabled);  // nothing to apply yet

    // The setting decides which of the two key group boxes is checked: 0 means 1130, any other
    // value 1131. Comparing with the current setting lets the test begin from either one.
    EXPECT_EQ(dlg_.FlipSetting() == 0, Of(1130)->state().checked);
    EXPECT_EQ(dlg_.FlipSetting() != 0, Of(1131)->state().checked);
    dlg_.ToggleFlip();
    EXPECT_EQ(dlg_.FlipSetting() == 0, Of(1130)->state().checked);
    // The state told to assistive technology comes from the flip setting, while the button's own
    // checked flag, which gives the look, stays off.
    EXPECT_FALSE(dlg_.Button(1130)->IsChecked());  // the look does not change with it
    // Toggled a second time to leave the setting as it was found.
    dlg_.ToggleFlip();

    auto* slider = static_cast<QSlider*>(dlg_.Control(1178));
    slider->setValue(3);
    QAccessibleValueInterface* value = Of(1178)->valueInterface();
    ASSERT_NE(value, nullptr);
    // The value interface has to give the slider's own position and range, here 3 out of 5.
    EXPECT_EQ(value->currentValue().toInt(), 3);
    EXPECT_EQ(value->maximumValue().toInt(), 5);
}

TEST_F(AccessibleNamesTest, NamesFollowTheBankTheProfileNameAndTheLanguage) {
    dlg_.ShowBankIndicator(KeyBank::B);
    EXPECT_EQ(Name(1128), QStringLiteral("G key bank B"));
    dlg_.ShowProfileName(QStringLiteral("Work"));
    EXPECT_EQ(Name(1005), QStringLiteral("Profile manager, current profile: Work"));
    // The same control was named "Direction: left" in the test above; its name follows the value
    // given here.
    dlg_.NameDirectionControls(15);
    EXPECT_EQ(Name(1149), QStringLiteral("Direction: up"));

    // The names are built again in the new language but keep their state: bank B and the direction
    // up were set before the switch and must still be told after it.
    dlg_.RefreshTexts(1);  // Simplified Chinese
    EXPECT_EQ(Name(1128), QString::fromUtf8("G 键组 B"));
    EXPECT_EQ(Name(1149), QString::fromUtf8("方向：向上"));
    EXPECT_EQ(Name(1168), QString::fromUtf8("回报率 250 Hz"));
    EXPECT_EQ(Name(1124), QString::fromUtf8("退出 Tessarin"));
    // Back to the first language, to check that the switch works both ways.
    dlg_.RefreshTexts(0);
    EXPECT_EQ(Name(1124), QStringLiteral("Exit Tessarin"));
}

}  // namespace
}  // namespace tessarin::testing
