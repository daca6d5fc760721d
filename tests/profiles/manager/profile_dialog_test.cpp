/*
 * Drives the profile manager through its own list, buttons and keys, and checks the rows, the
 * pending state, the stored settings, the files and the simulated keyboard. The fixture's file
 * dialogs return `next`, its message boxes return `answer`, and the recording host stands for the
 * main window, so a test sets these before it presses a button. Edits in the list only mark the
 * dialog as pending; Apply (1012) or OK (1) carries them out, while Cancel (2), Escape and
 * CloseIfOpen drop them. A test that needs a keyboard creates it before opening the dialog, since
 * the row checked at the start comes from it.
 */
#include "profiles/manager/profile_dialog.h"

#include <gtest/gtest.h>

#include <vector>

#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTest>

#include "common/text.h"
#include "device/commands/active_profile.h"
#include "mainwindow/messages/sim_keyboard.h"
#include "presentation/skin/skin_rect.h"
#include "profiles/support/profiles_fixture.h"
#include "shell/app_paths.h"
#include "shell/settings/application_profile.h"

namespace tessarin::testing {
namespace {

class ProfileDialogTest : public ProfilesTest {
  protected:
    bool Checked(int row) { return dialog.List().item(row, 0)->checkState() == Qt::Checked; }
    // Changes the item itself instead of simulating a click; the dialog has to react to the change
    // by clearing the other rows and marking itself pending.
    void Check(int row) { dialog.List().item(row, 0)->setCheckState(Qt::Checked); }
    QString Cell(int row, int column) { return dialog.List().item(row, column)->text(); }
    // The default "(none)" tells a key that was never written from one with a value.
    std::u16string Stored(const std::u16string& name) {
        return ReadProfileString(kProfilesSection, name, u"(none)");
    }
    QString DataFolderText() {
        return QString::fromStdString(GetAppPaths().dataFolder.string()) + QLatin1Char('/');
    }

    // Built on `switching` of the base class, which is constructed before this member and
    // destroyed after it.
    CTessarin_DlgProfile dialog{switching, Dialogs()};
};

TEST_F(ProfileDialogTest, OpensWithThreeRowsAndTheKeyboardsProfileChecked) {
    SimKeyboard keyboard;
    ASSERT_TRUE(keyboard.ready());
    // Must come before Open, which takes the checked row from the keyboard's active profile.
    // Profile 2 here means row 2 is the checked one.
    ASSERT_EQ(SetActiveProfile(2), 1);
    ASSERT_TRUE(dialog.Open());
    EXPECT_TRUE(dialog.IsOpen());
    QTableWidget& list = dialog.List();
    ASSERT_EQ(list.rowCount(), 3);
    EXPECT_EQ(list.horizontalHeaderItem(0)->text(), QStringLiteral("激活"));
    EXPECT_EQ(list.horizontalHeaderItem(1)->text(), QStringLiteral("名称"));
    EXPECT_EQ(list.horizontalHeaderItem(2)->text(), QStringLiteral("路径"));
    EXPECT_EQ(list.columnWidth(0), 60);
    EXPECT_EQ(list.columnWidth(1), 120);
    EXPECT_EQ(list.columnWidth(2), 230);
    for (int row = 0; row < 3; ++row) {
        // The three keyboard rows show the same name and folder because they share one working
        // file; only the check mark tells them apart.
        EXPECT_EQ(Cell(row, 1), QStringLiteral("$Profile0"));
        EXPECT_EQ(Cell(row, 2), DataFolderText());
        EXPECT_EQ(Checked(row), row == 2) << row;
    }
    EXPECT_FALSE(dialog.IsApplyPending());
    EXPECT_FALSE(dialog.Button(1012).isEnabled());
}

TEST_F(ProfileDialogTest, ControlsArePlacedFromTheSkin) {
    ASSERT_TRUE(dialog.Open());
    const std::filesystem::path skin = GetAppPaths().programFolder / "Skins" / "Profile.ini";
    // Reads the expected rectangle from the same skin file that the program folder offers to the
    // dialog, so the test holds no coordinates of its own.
    const auto place = [&](const char* key) {
        return ToQRect(ReadSkinRect(skin, "BUTTONINFO", key));
    };
    struct Case {
        int id;
        const char* key;
    };
    for (const Case c :
         {Case{1, "CONTROL_OK"}, Case{2, "CONTROL_CANCEL"}, Case{1010, "FUNC_ADD"},
          Case{1008, "FUNC_LOAD"}, Case{1011, "FUNC_DELETE"}, Case{1012, "CONTROL2_APPLY"}}) {
        EXPECT_EQ(dialog.Button(c.id).geometry(), place(c.key)) << c.key;
        // Equality alone would also pass if both sides came out with the same useless rectangle,
        // so the corner must differ from (1, 1) as well.
        EXPECT_NE(dialog.Button(c.id).geometry().topLeft(), QPoint(1, 1)) << c.key;
    }
    EXPECT_EQ(dialog.List().geometry(), place("PROGRAM_LIST"));
    EXPECT_TRUE(dialog.Button(1010).isEnabled());
}

TEST_F(ProfileDialogTest, WithoutKeyboardNoRowIsChecked) {
    ASSERT_TRUE(dialog.Open());
    ASSERT_EQ(dialog.List().rowCount(), 3);
    // With no keyboard there is no active profile to mark, and -1 stands for no checked row.
    EXPECT_EQ(dialog.CheckedRow(), -1);
}

TEST_F(ProfileDialogTest, CheckMarksAreSingleChoiceAndSetTheApplyFlag) {
    ASSERT_TRUE(dialog.Open());
    Check(0);
    // The second check must take the mark away from row 0, because only one profile can be active.
    Check(1);
    EXPECT_EQ(dialog.CheckedRow(), 1);
    EXPECT_FALSE(Checked(0));
    EXPECT_TRUE(dialog.IsApplyPending());
    EXPECT_TRUE(dialog.Button(1012).isEnabled());
}

TEST_F(ProfileDialogTest, AddWritesADefaultFileAtOnce) {
    ASSERT_TRUE(dialog.Open());
    next = folder / "mine.fwc";
    dialog.Button(1010).click();
    ASSERT_EQ(startNames.size(), 1u);
    EXPECT_EQ(startNames[0], GetAppPaths().dataFolder / "New profile");
    EXPECT_EQ(ReadBytes(*next).size(), 32832u);
    EXPECT_EQ(CheckProfileFile(*next), kProfileFileValid);
    ASSERT_EQ(dialog.List().rowCount(), 4);
    EXPECT_EQ(Cell(3, 1), QStringLiteral("mine"));
    EXPECT_TRUE(dialog.IsApplyPending());
    // Cancel drops the new row and leaves the settings unwritten, but the file was already created
    // by Add and stays on disk.
    dialog.Button(2).click();
    EXPECT_TRUE(std::filesystem::exists(*next));
    EXPECT_EQ(Stored(u"PROFILE00"), u"(none)");
}

TEST_F(ProfileDialogTest, AddThatCannotWriteIsToldAndAddsNoRow) {
    ASSERT_TRUE(dialog.Open());
    // The parent folder does not exist, so the write fails. The row may only be added after a
    // successful write, and nothing becomes pending.
    next = folder / "no-such-folder" / "mine.fwc";
    dialog.Button(1010).click();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].key, "PROFILE_WRITE_FAILED");
    EXPECT_EQ(dialog.List().rowCount(), 3);
    EXPECT_FALSE(dialog.IsApplyPending());
}

TEST_F(ProfileDialogTest, EscapeCancels) {
    ASSERT_TRUE(dialog.Open());
    Check(0);
    // Escape has to do what Cancel does: close the window and also drop the pending mark set by
    // the check above.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.IsOpen());
    EXPECT_FALSE(dialog.IsApplyPending());
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(ProfileDialogTest, ApplyWithFiveRowsStoresThemAndRebuildsFromTheKeyboard) {
    SimKeyboard keyboard;
    ASSERT_TRUE(keyboard.ready());
    ASSERT_TRUE(dialog.Open());
    // Each Load appends one row, so a.fwc becomes row 3 and b.fwc row 4 after the three keyboard
    // rows.
    for (const char* name : {"a.fwc", "b.fwc"}) {
        next = folder / name;
        dialog.Button(1008).click();
    }
    EXPECT_EQ(startNames.at(0), GetAppPaths().dataFolder / "*.fwc");
    EXPECT_FALSE(std::filesystem::exists(folder / "a.fwc"));  // Load reads and writes nothing
    Check(4);
    // Gives entry 20 of layer 0 the code 0x10. If that code is gone after Apply, the model was
    // rebuilt and did not keep the edit.
    EditAllProfiles();
    host.modified = true;
    dialog.Button(1012).click();
    const std::u16string working = Utf16FromUtf8(WorkingProfilePath().string());
    // PROFILE00 holds the number of rows and the paths follow from PROFILE01, so row n is stored
    // under n + 1: row 3 (a.fwc) under PROFILE04. With five rows, PROFILE06 must not exist.
    EXPECT_EQ(Stored(u"PROFILE00"), u"5");
    EXPECT_EQ(Stored(u"PROFILE01"), working);
    EXPECT_EQ(Stored(u"PROFILE03"), working);
    EXPECT_EQ(Stored(u"PROFILE04"), Utf16FromUtf8((folder / "a.fwc").string()));
    EXPECT_EQ(Stored(u"PROFILE05"), Utf16FromUtf8((folder / "b.fwc").string()));
    EXPECT_EQ(Stored(u"PROFILE06"), u"(none)");
    EXPECT_EQ(keyboard.sim().Stat("4"), 0);  // no keyboard profile for row 5
    EXPECT_EQ(ReadBytes(WorkingProfilePath()).size(), 32832u);
    {
        std::lock_guard lock(ModelLock());
        EXPECT_NE(Model().image->entries[EntryIndex(0, 20)].code, 0x10);
    }
    EXPECT_FALSE(host.modified);
    EXPECT_FALSE(dialog.IsApplyPending());
    EXPECT_EQ(host.nameText, QStringLiteral("$Profile0"));
}

TEST_F(ProfileDialogTest, ApplyOfACheckedKeyboardRowSwitchesTheKeyboard) {
    SimKeyboard keyboard;
    ASSERT_TRUE(keyboard.ready());
    ASSERT_TRUE(dialog.Open());
    Check(1);
    dialog.Button(1).click();
    // Byte 10 of the status dump is the active profile, counted from 0 like the rows, so checking
    // row 1 gives 1.
    EXPECT_EQ(keyboard.sim().Dump("status").at(10), 1);
    EXPECT_FALSE(dialog.IsOpen());
    EXPECT_FALSE(dialog.isVisible());
}

// After OK the window shows the profile the keyboard is on, so the lighting and the report
// rate are written into that profile.
TEST_F(ProfileDialogTest, OkMakesTheWindowShowTheKeyboardsNewProfile) {
    SimKeyboard keyboard;
    ASSERT_TRUE(keyboard.ready());
    ASSERT_TRUE(dialog.Open());
    Check(2);
    dialog.Button(1).click();
    ASSERT_FALSE(host.shownProfiles.empty());
    // Only the last call counts: the window may be told of other profiles on the way, but must end
    // on the keyboard's new one.
    EXPECT_EQ(host.shownProfiles.back(), 2);
}

// The window's unapplied edits are asked about before the keyboard moves on; when they cannot
// be written nothing moves and the manager stays open.
TEST_F(ProfileDialogTest, UnappliedEditsAreAskedAboutFirst) {
    SimKeyboard keyboard;
    ASSERT_TRUE(keyboard.ready());
    struct Case {
        MessageAnswer answer;
        bool applyFails;
        int keyboardProfile;
        bool stillOpen;
    };
    // The order matters, because the cases share one keyboard and one dialog. The failed apply
    // leaves the keyboard on 0 and the dialog open, the second case moves it to 2 and closes, and
    // the third moves it from 2 to 1.
    for (const Case c :
         {Case{MessageAnswer::Yes, true, 0, true}, Case{MessageAnswer::Yes, false, 2, false},
          Case{MessageAnswer::No, false, 1, false}}) {
        boxes.clear();
        host.modified = true;
        host.applyFails = c.applyFails;
        answer = c.answer;
        // Opens the dialog only when the case before has closed it; after the failed apply it is
        // still on screen.
        ASSERT_TRUE(dialog.isVisible() || dialog.Open());
        // An expected profile of 0 means the keyboard stays where it is, so that case asks for
        // profile 2 and must not get it. The other cases check the row they expect.
        Check(c.keyboardProfile == 0 ? 2 : c.keyboardProfile);
        dialog.Button(1).click();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].key, "MAIN_PROMPT_UNAPPLIED");
        EXPECT_EQ(keyboard.sim().Dump("status").at(10), c.keyboardProfile);
        EXPECT_EQ(dialog.IsOpen(), c.stillOpen);
        // Answering No discards the edits and a successful apply writes them, so the window stays
        // modified only when the apply failed.
        EXPECT_EQ(host.modified, c.applyFails);
    }
}

TEST_F(ProfileDialogTest, DeleteRemovesTheSelectedRowAndCloseIfOpenCancels) {
    ASSERT_TRUE(dialog.Open());
    dialog.Button(1011).click();  // nothing selected
    EXPECT_EQ(dialog.List().rowCount(), 3);
    EXPECT_FALSE(dialog.IsApplyPending());
    // Delete works on the selected row, which is independent of the checked one.
    dialog.List().selectRow(1);
    dialog.Button(1011).click();
    EXPECT_EQ(dialog.List().rowCount(), 2);
    EXPECT_TRUE(dialog.IsApplyPending());
    dialog.CloseIfOpen();
    EXPECT_FALSE(dialog.IsOpen());
    EXPECT_FALSE(dialog.IsApplyPending());
    EXPECT_FALSE(dialog.isVisible());
    // A second call finds the dialog closed and must change nothing.
    dialog.CloseIfOpen();
    EXPECT_FALSE(dialog.IsOpen());
    // The next opening starts again from the working profile.
    ASSERT_TRUE(dialog.Open());
    EXPECT_EQ(dialog.List().rowCount(), 3);
    EXPECT_EQ(Stored(u"PROFILE00"), u"(none)");
}

TEST_F(ProfileDialogTest, SwitchWhileOpenChecksTheRowOrCountsAsPending) {
    SimKeyboard keyboard;
    ASSERT_TRUE(keyboard.ready());
    ASSERT_TRUE(dialog.Open());
    // This switch comes from outside the dialog and no edit is pending, so the mark just follows
    // the keyboard and nobody is asked.
    EXPECT_EQ(switching.SwitchKeyboardProfile(2), 1);
    EXPECT_EQ(dialog.CheckedRow(), 2);
    EXPECT_FALSE(dialog.IsApplyPending());
    // Now the user has an unapplied choice, so the next switch may not simply overwrite the mark
    // and has to ask. The single box below also proves that the first switch showed none.
    Check(0);
    answer = MessageAnswer::No;
    switching.SwitchKeyboardProfile(1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].key, "PROFILE_SELECT_PROMPT");
}

// From the keyboard alone: in the list the arrows move and Space checks a row; Tab goes on to
// the buttons in reading order and back to the list; Enter presses the button in focus.
TEST_F(ProfileDialogTest, TheKeyboardAloneWorksTheManager) {
    ASSERT_TRUE(dialog.Open());
    // Qt gives keyboard focus only to widgets in the active window; without this the focus check
    // below would fail.
    QApplication::setActiveWindow(&dialog);
    QTableWidget& list = dialog.List();
    list.setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(list.hasFocus());
    QTest::keyClick(&list, Qt::Key_Space);
    EXPECT_TRUE(Checked(0));
    QTest::keyClick(&list, Qt::Key_Down);
    QTest::keyClick(&list, Qt::Key_Space);
    EXPECT_TRUE(Checked(1));
    EXPECT_FALSE(Checked(0));
    ASSERT_TRUE(dialog.IsApplyPending());

    // Seven Tab presses make a full round: the six buttons and then the list where the focus
    // began.
    const std::vector<QWidget*> expected = {&dialog.Button(1010),
                                            &dialog.Button(1008),
                                            &dialog.Button(1011),
                                            &dialog.Button(1012),
                                            &dialog.Button(1),
                                            &dialog.Button(2),
                                            &list};
    std::vector<QWidget*> visited;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Each key goes to the widget that has the focus at that moment, as real typing would;
        // sending them all to the list would not walk the chain.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.push_back(QApplication::focusWidget());
    }
    EXPECT_EQ(visited, expected);

    dialog.Button(2).setFocus(Qt::TabFocusReason);
    QTest::keyClick(&dialog.Button(2), Qt::Key_Return);
    EXPECT_FALSE(dialog.IsOpen());
    EXPECT_FALSE(dialog.IsApplyPending());
}

TEST_F(ProfileDialogTest, AssistiveTechnologyNamesTheListItsRowsAndTheButtons) {
    ASSERT_TRUE(dialog.Open());
    const auto name = [](QWidget& widget) {
        return QAccessible::queryAccessibleInterface(&widget)->text(QAccessible::Name);
    };
    EXPECT_EQ(name(dialog), QStringLiteral("Profile manager"));
    EXPECT_EQ(name(dialog.List()), QStringLiteral("Profile files"));
    const struct {
        int id;
        const char* name;
    } buttons[] = {{1010, "New profile file"},
                   {1008, "Add an existing profile file"},
                   {1011, "Remove the selected row"},
                   {1012, "Apply"},
                   {1, "OK"},
                   {2, "Cancel"}};
    for (const auto& button : buttons) {
        EXPECT_EQ(name(dialog.Button(button.id)), QString::fromUtf8(button.name)) << button.id;
    }
    // Checked first so that the accessible state below has a mark to report.
    Check(2);
    QAccessibleTableInterface* table =
        QAccessible::queryAccessibleInterface(&dialog.List())->tableInterface();
    ASSERT_NE(table, nullptr);
    QAccessibleInterface* box = table->cellAt(2, 0);
    ASSERT_NE(box, nullptr);
    // The name joins the meaning of the box with the profile name of its row, so it makes sense
    // when read without the other columns.
    EXPECT_EQ(box->text(QAccessible::Name), QStringLiteral("Active: $Profile0"));
    EXPECT_TRUE(box->state().checkable);
    EXPECT_TRUE(box->state().checked);
    EXPECT_EQ(table->cellAt(2, 1)->text(QAccessible::Name), QStringLiteral("$Profile0"));
}

TEST_F(ProfileDialogTest, F1OpensTheHelp) {
    ASSERT_TRUE(dialog.Open());
    // Help is opened through the host, which counts the calls; the manager must stay open.
    QTest::keyClick(&dialog, Qt::Key_F1);
    EXPECT_EQ(host.helpOpened, 1);
    EXPECT_TRUE(dialog.IsOpen());
}

}  // namespace
}  // namespace tessarin::testing
