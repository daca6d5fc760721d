/*
 * Works the program rules dialog through its widgets, as a user would, and compares the outcome
 * with the rules in the store. The dialog edits rules of its own, loaded when it opens and written
 * only by OK, so the tests read the store before and after that click. The failing cases look at
 * the notice inside the dialog and at the message box, which a presenter set by the test answers.
 * A main of its own provides the QApplication that widgets need.
 */
#include "mainwindow/program_rules/program_rules_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

#include <filesystem>
#include <string>
#include <vector>

#include "following/rules_store.h"
#include "platform/window/message_box.h"
#include "shell/settings/user_store.h"
#include "support/scoped_app_paths.h"

namespace tessarin {
namespace {

using testing::ScopedAppPaths;

// Profiles count from 0 here: the default is the second profile, and the class rule takes the
// third.
ProgramRules TwoRules() {
    ProgramRules rules;
    rules.following = true;
    rules.defaultProfile = 1;
    SetRule(rules, {MatchKind::ExePath, "/usr/bin/editor", 0});
    SetRule(rules, {MatchKind::WindowClass, "Game", 2});
    return rules;
}

// Linux adds " (deleted)" to the path of a running program whose file was removed or replaced; the
// dialog must offer the path without it. The second window has neither path nor class, only an
// application id.
std::vector<FrontProgram> OpenWindows() {
    return {{10, "/usr/bin/term (deleted)", "Term", ""}, {11, "", "", "org.example.Chat"}};
}

class ProgramRulesDialogTest : public ::testing::Test {
  protected:
    // The presenter is set outside the fixture and may refer to a test's locals, so it must not
    // outlast the test.
    void TearDown() override { SetMessageBoxPresenter(nullptr); }

    // Kind 0 is a path, 1 a window class and 2 an application id; the profile index counts from 0.
    // Nothing takes effect until the Set button is clicked.
    void Edit(ProgramRulesDialog& dialog, const QString& program, int kind, int profile) {
        dialog.ProgramBox().setEditText(program);
        dialog.KindBox().setCurrentIndex(kind);
        dialog.ProfileBox().setCurrentIndex(profile);
        dialog.SetButton().click();
    }

    ScopedAppPaths paths_;
};

TEST_F(ProgramRulesDialogTest, ShowsTheStoredRulesAndWritesTheChangesOnOk) {
    ASSERT_TRUE(WriteProgramRules(TwoRules()));
    int saved = 0;
    ProgramRulesDialog dialog(
        {.available = true, .openPrograms = OpenWindows, .saved = [&] { ++saved; }});
    dialog.Open();
    ASSERT_EQ(dialog.RuleList().rowCount(), 2);
    EXPECT_EQ(dialog.RuleList().item(0, 0)->text(), "/usr/bin/editor");
    EXPECT_EQ(dialog.RuleList().item(1, 0)->text(), "Game");
    EXPECT_TRUE(dialog.FollowingSwitch().isChecked());
    // Entry 0 of the default box means leaving the profile alone, so profile index 1 stands at
    // entry 2.
    EXPECT_EQ(dialog.DefaultBox().currentIndex(), 2);

    // The open programs are offered by path and by class; choosing one picks its kind.
    QStringList offered;
    for (int i = 0; i < dialog.ProgramBox().count(); ++i) {
        offered << dialog.ProgramBox().itemText(i);
    }
    EXPECT_EQ(offered, (QStringList{"/usr/bin/term", "Term", "org.example.Chat"}));
    dialog.ProgramBox().setCurrentIndex(2);
    // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so the test
    // sends it itself.
    emit dialog.ProgramBox().activated(2);
    EXPECT_EQ(dialog.KindBox().currentIndex(), 2);

    Edit(dialog, "org.example.Chat", 2, 1);  // added
    // Differs from the stored "Game" only in case, so that rule changes its profile and keeps its
    // spelling; no third rule appears.
    Edit(dialog, "GAME", 1, 0);              // the class rule takes profile 1
    // Selecting a row brings its rule into the edit boxes and makes it the one Remove takes out.
    dialog.RuleList().selectRow(0);
    EXPECT_EQ(dialog.ProgramBox().currentText(), "/usr/bin/editor");
    dialog.RemoveButton().click();
    dialog.FollowingSwitch().setChecked(false);
    dialog.DefaultBox().setCurrentIndex(0);
    EXPECT_EQ(ReadProgramRules().rules.rules.size(), 2u) << "nothing written before OK";

    dialog.OkButton().click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(saved, 1);
    const ProgramRules stored = ReadProgramRules().rules;
    EXPECT_FALSE(stored.following);
    EXPECT_EQ(stored.defaultProfile, kLeaveProfile);
    // Two rules at the start, one added and one removed leave two, with the new one last.
    ASSERT_EQ(stored.rules.size(), 2u);
    EXPECT_EQ(stored.rules[0].program, "Game");
    EXPECT_EQ(stored.rules[0].profile, 0);
    EXPECT_EQ(stored.rules[1].program, "org.example.Chat");
    EXPECT_EQ(stored.rules[1].kind, MatchKind::AppId);
    EXPECT_EQ(stored.rules[1].profile, 1);
}

TEST_F(ProgramRulesDialogTest, ARuleThatCannotBeMadeIsToldAndChangesNothing) {
    ProgramRulesDialog dialog({.available = true, .openPrograms = {}, .saved = {}});
    dialog.Open();
    EXPECT_TRUE(dialog.Notice().isHidden());
    // In turn: a path rule without a full path, an empty name, a name of blanks only, and a name
    // with a line break.
    for (const auto& [program, kind] :
         {std::pair<QString, int>{"editor", 0}, {"", 1}, {"  ", 2}, {"Ed\nitor", 1}}) {
        Edit(dialog, program, kind, 0);
        EXPECT_FALSE(dialog.Notice().isHidden()) << program.toStdString();
        EXPECT_EQ(dialog.RuleList().rowCount(), 0);
    }
    Edit(dialog, "/usr/bin/editor", 0, 2);
    // A rule that can be made also takes back the notice of the failed attempt before it.
    EXPECT_TRUE(dialog.Notice().isHidden());
    EXPECT_EQ(dialog.RuleList().rowCount(), 1);

    // Delete on the list removes the selected rule; Cancel writes nothing.
    dialog.RuleList().selectRow(0);
    dialog.RuleList().setFocus();
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    // Sent straight to the list, so the test does not depend on which window the platform holds
    // active.
    QApplication::sendEvent(&dialog.RuleList(), &del);
    EXPECT_EQ(dialog.RuleList().rowCount(), 0);
    dialog.reject();
    const auto section = ReadStoreSection(kProgramRulesKey);
    ASSERT_TRUE(section.has_value());
    EXPECT_TRUE(section->empty());
}

TEST_F(ProgramRulesDialogTest, AStoreThatCannotBeWrittenKeepsTheDialogAndItsRules) {
    // Neither reading nor writing the store as a file can succeed then, whatever rights the user
    // running the test has.
    std::filesystem::create_directories(UserStorePath());  // a folder where the file belongs
    std::vector<std::string> told;
    // Answers at once and keeps the key, so no real box waits for a click.
    SetMessageBoxPresenter([&](const MessageBoxRequest& request) {
        told.push_back(request.key);
        return MessageAnswer::Ok;
    });
    ProgramRulesDialog dialog({.available = false, .openPrograms = {}, .saved = {}});
    dialog.Open();
    EXPECT_FALSE(dialog.Notice().isHidden());  // the store cannot be read
    Edit(dialog, "Game", 1, 2);
    dialog.OkButton().click();
    EXPECT_EQ(told, std::vector<std::string>{"PROGRAM_RULES_NOT_SAVED"});
    EXPECT_TRUE(dialog.isVisible());
    // The unsaved rule is still there for another try, and the folder in the store's place was not
    // replaced.
    EXPECT_EQ(dialog.Rules().rules.size(), 1u);
    EXPECT_TRUE(std::filesystem::is_directory(UserStorePath()));
}

}  // namespace
}  // namespace tessarin

int main(int argc, char** argv) {
    // Must come before the QApplication, which picks its platform when constructed; offscreen
    // needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
