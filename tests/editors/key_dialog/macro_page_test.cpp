/*
 * Drives the key dialog's macro page with clicks and typing, and checks both the dialog's working
 * list of macros and what OK or Apply stores. Most tests seed macros and key entries with
 * StoreMacro and SetEntry before opening the dialog on a key. Edits are then read through
 * dialog().Macros() while they are pending, and through StoredMacros() and Entry() once they are
 * applied. Messages raised on the way collect in asked_, and answer_ sets the reply to a question.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include <algorithm>

#include "editors/action_list/macro_action_list.h"
#include "editors/key_dialog/composite_controls.h"
#include "editors/key_dialog/working_macros.h"
#include "key_dialog_fixture.h"
#include "presentation/language/language.h"
#include "shell/settings/application_profile.h"

namespace tessarin::testing {
namespace {

using namespace composite;

constexpr int kMacroPageASlot = 0x1E;

QComboBox& MacroCombo(Tessarin_DlgComposite& dialog) {
    return *static_cast<QComboBox*>(dialog.Control(kMacroCombo));
}

// Reads the working list inside the dialog, so the result includes edits that are not applied yet.
std::u16string NameAt(const Tessarin_DlgComposite& dialog, std::size_t index) {
    return MacroName(dialog.Macros().At(index));
}

// With no macro to refer to, OK on this page replaces the seeded key assignment by the default
// function instead of keeping it.
TEST_F(KeyDialogTest, TheMacroPageWithoutMacrosStoresTheDefaultFunction) {
    SetEntry(0, kMacroPageASlot, Action(kActionKey, 0x30));
    Open(kAButton);
    Click(kTabMacro);
    EXPECT_TRUE(dialog().Control(kActionList)->isVisible());
    EXPECT_FALSE(dialog().Button(kRecord)->isEnabled());
    Click(kOk);
    EXPECT_EQ(Entry(0, kMacroPageASlot).type, kActionDefault);
}

TEST_F(KeyDialogTest, OpeningShowsTheKeysMacroOrElseTheFirst) {
    StoreMacro(3, u"One", 2);
    StoreMacro(5, u"Two", 4);
    struct Case {
        std::uint32_t parameter;
        int shown;
    };
    // The parameter is matched against macro ids, not positions: 5 is at index 1 and 3 at index 0,
    // while 0 and 9 match no stored id and fall back to index 0. The different action counts, 4
    // and 2, show that the action list follows the choice.
    for (const Case& c : {Case{5, 1}, Case{3, 0}, Case{0, 0}, Case{9, 0}}) {
        SetEntry(0, kMacroPageASlot, Action(kActionMacro, c.parameter, 1));
        Open(kAButton);
        EXPECT_EQ(dialog().CurrentMacro(), c.shown) << c.parameter;
        EXPECT_EQ(dialog().ActionList().rowCount(), c.shown == 1 ? 4 : 2) << c.parameter;
        EXPECT_TRUE(dialog().Button(kRecord)->isEnabled());
        Click(kCancel);
    }
}

TEST_F(KeyDialogTest, TheMacroPageWritesTheMacroIdAndLoopCount) {
    StoreMacro(3, u"One", 2);
    StoreMacro(5, u"Two", 4);
    Open(kAButton);
    Click(kTabMacro);
    EXPECT_EQ(dialog().CurrentMacro(), 0);
    MacroCombo(dialog()).setCurrentIndex(1);
    // The loop count is stored twice, as the code of the key's entry and in the macro itself. The
    // entry's parameter is the macro id 5, not the list index 1.
    Type(*dialog().Control(kLoopCount), QStringLiteral("7"));
    Click(kOk);
    const KeyAction entry = Entry(0, kMacroPageASlot);
    EXPECT_EQ(entry.type, kActionMacro);
    EXPECT_EQ(entry.parameter, 5u);
    EXPECT_EQ(entry.code, 7);
    const std::vector<MacroBlock> stored = StoredMacros();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[1].loopCount, 7);
    EXPECT_EQ(stored[1].actionCount, 4);
    // The macro that was not chosen keeps its own loop count.
    EXPECT_EQ(stored[0].loopCount, 1);
}

TEST_F(KeyDialogTest, LoopCountsAreKeptBetweenOneAndTwoHundredFiftyFive) {
    StoreMacro(1, u"One");
    Open(kAButton);
    Click(kTabMacro);
    auto& field = *static_cast<QLineEdit*>(dialog().Control(kLoopCount));
    struct Case {
        QString typed;
        QString shown;
    };
    // Values are corrected while they are typed: 0 is raised to 1 and 300 is cut to 255. The empty
    // text must stay the last case, because the OK after the loop stores whatever the field then
    // holds.
    for (const Case& c : {Case{"0", "1"}, Case{"300", "255"}, Case{"42", "42"}, Case{"", ""}}) {
        Type(field, c.typed);
        EXPECT_EQ(field.text(), c.shown) << c.typed.toStdString();
    }
    Click(kOk);
    EXPECT_EQ(StoredMacros()[0].loopCount, 1);  // an empty field counts as 1
    EXPECT_EQ(Entry(0, kMacroPageASlot).code, 1);
}

TEST_F(KeyDialogTest, TheHundredAndFirstMacroIsRefusedAndAFreedIdIsTakenAgain) {
    Open(kAButton);
    Click(kTabMacro);
    for (int i = 0; i < 100; ++i) {
        Click(kMacroAdd);
    }
    ASSERT_EQ(dialog().Macros().Count(), 100u);
    EXPECT_TRUE(asked_.empty());
    // The list is full at 100, so this click only raises the message and adds nothing.
    Click(kMacroAdd);
    EXPECT_EQ(asked_, std::vector<std::string>{"MACRO_ERR_MAX"});
    EXPECT_EQ(dialog().Macros().Count(), 100u);

    MacroCombo(dialog()).setCurrentIndex(41);
    // The id has to be read before the deletion, since index 41 holds another macro afterwards.
    const std::uint16_t freed = dialog().Macros().At(41).macroId;
    Click(kMacroDelete);  // a new macro goes without asking
    // Still the one message from the refused addition.
    EXPECT_EQ(asked_.size(), 1u);
    EXPECT_EQ(dialog().CurrentMacro(), 40);
    Click(kMacroAdd);
    // The deletion left 99 macros, so the new one is appended at index 99 and gets the freed id.
    EXPECT_EQ(dialog().Macros().At(99).macroId, freed);
}

TEST_F(KeyDialogTest, DefaultNamesSkipThoseThatBeginAnExistingName) {
    const std::u16string prefix = LangText("MACRO_NEW_PREFIX");
    // The name ending in 1 is not taken itself, but it begins the one ending in 10, so numbering
    // skips 1 and continues with 2 and 3.
    StoreMacro(1, prefix + u"10");
    Open(kAButton);
    Click(kTabMacro);
    Click(kMacroAdd);
    EXPECT_EQ(NameAt(dialog(), 1), prefix + u"2");
    Click(kMacroAdd);
    EXPECT_EQ(NameAt(dialog(), 2), prefix + u"3");
}

TEST_F(KeyDialogTest, DeletingAMacroThatAKeyPlaysAsksFirst) {
    StoreMacro(1, u"One");
    StoreMacro(2, u"Two");
    // Only an earlier profile plays it: the dialog edits profile 1.
    host_.profile = 1;
    SetEntry(0, 0x10, Action(kActionMacro, 2));
    SetEntry(1, 0x10, Action(kActionMacro, 1));
    Open(kAButton);
    Click(kTabMacro);
    MacroCombo(dialog()).setCurrentIndex(1);
    // The same deletion is tried twice: No leaves both macros in the working list, Yes removes the
    // second one and moves the selection to index 0.
    answer_ = MessageAnswer::No;
    Click(kMacroDelete);
    EXPECT_EQ(asked_, std::vector<std::string>{"MACRO_DELETE_CONFIRM_OF_KEYS"});
    EXPECT_EQ(dialog().Macros().Count(), 2u);
    answer_ = MessageAnswer::Yes;
    Click(kMacroDelete);
    EXPECT_EQ(dialog().Macros().Count(), 1u);
    EXPECT_EQ(dialog().CurrentMacro(), 0);
    Click(kCancel);
    EXPECT_EQ(StoredMacros().size(), 2u);  // nothing applied
}

TEST_F(KeyDialogTest, ApplyResetsEveryKeyOfADeletedOrReusedMacroInAllProfiles) {
    StoreMacro(1, u"One");
    StoreMacro(2, u"Two");
    StoreMacro(3, u"Three");
    const int gB1 = 265;
    SetEntry(0, 0x10, Action(kActionMacro, 2));
    SetEntry(1, 0x20, Action(kActionMacro, 2));
    SetEntry(2, gB1, Action(kActionMacro, 2, 0x1301));
    SetEntry(2, 0x21, Action(kActionMacro, 3));
    // The low 16 bits of 0x10003 are 3, and this entry is expected to be reset together with the
    // keys of macro 3.
    SetEntry(3, 511, Action(kActionMacro, 0x10003));
    // No macro has id 0. Apply keeps this entry as a macro entry and fills in the id of the first
    // macro, which is 1.
    SetEntry(1, 0x40, Action(kActionMacro, 0));
    SetEntry(2, 0x41, Action(kActionMacro, 1));
    Open(kAButton);
    Click(kTabMacro);
    MacroCombo(dialog()).setCurrentIndex(1);
    Click(kMacroDelete);
    // "Three" has moved up from index 2 to index 1, so the same index is chosen again.
    MacroCombo(dialog()).setCurrentIndex(1);
    Click(kMacroDelete);  // "Three": a new macro takes id 3
    Click(kMacroAdd);
    // Ids 2 and 3 are in use again before anything is applied. Without the reset, keys assigned to
    // the deleted macros would silently play the new ones.
    EXPECT_EQ(dialog().Macros().At(1).macroId, 2);
    Click(kMacroAdd);
    EXPECT_EQ(dialog().Macros().At(2).macroId, 3);
    // Apply is clicked from another page, which shows that changes to the macro list are stored
    // even when the macro page is not in front.
    Click(kTabFunction);
    Click(kApply);
    for (const auto& [profile, slot] : {std::pair{0, 0x10}, std::pair{1, 0x20}, std::pair{2, gB1},
                                        std::pair{2, 0x21}, std::pair{3, 511}}) {
        EXPECT_EQ(Entry(profile, slot).type, kActionDefault) << profile << " " << slot;
    }
    EXPECT_EQ(Entry(1, 0x40).type, kActionMacro);
    EXPECT_EQ(Entry(1, 0x40).parameter, 1u);  // the first macro's id
    EXPECT_EQ(Entry(2, 0x41).type, kActionMacro);
    const std::vector<MacroBlock> stored = StoredMacros();
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_TRUE(std::all_of(stored.begin(), stored.end(),
                            [](const MacroBlock& block) { return block.newFlag == 0; }));
    // Applied macros are no longer new: a second Apply keeps keys that now play them.
    SetEntry(1, 0x50, Action(kActionMacro, 3));
    Click(kOk);
    EXPECT_EQ(Entry(1, 0x50).type, kActionMacro);
}

TEST_F(KeyDialogTest, TypedNamesNameTheMacroOrMakeOne) {
    Open(kAButton);
    Click(kTabMacro);
    QLineEdit& name = *MacroCombo(dialog()).lineEdit();
    // With an empty list, typing a name creates a macro with id 1 and selects it. The next typed
    // name renames that macro, so the count stays at one.
    Type(name, QStringLiteral("Boss"));
    ASSERT_EQ(dialog().Macros().Count(), 1u);
    EXPECT_EQ(NameAt(dialog(), 0), u"Boss");
    EXPECT_EQ(dialog().Macros().At(0).macroId, 1);
    EXPECT_EQ(dialog().CurrentMacro(), 0);
    Type(name, QStringLiteral("Combo"));
    EXPECT_EQ(NameAt(dialog(), 0), u"Combo");
    EXPECT_EQ(MacroCombo(dialog()).itemText(0), QStringLiteral("Combo"));
    EXPECT_TRUE(dialog().IsApplyEnabled());
    const QString longName(300, QLatin1Char('x'));
    name.setText(QString());
    Type(name, longName);
    // A name of 300 characters is cut to one unit less than kMacroNameUnits, and the same
    // shortened name reaches the stored macro.
    EXPECT_EQ(NameAt(dialog(), 0).size(), kMacroNameUnits - 1);
    Click(kOk);
    EXPECT_EQ(MacroName(StoredMacros()[0]), std::u16string(kMacroNameUnits - 1, u'x'));
}

TEST_F(KeyDialogTest, TypedNamesAreNotCompletedFromOtherNames) {
    StoreMacro(1, u"Macro 1");
    StoreMacro(2, u"Boss");
    Open(kAButton);
    Click(kTabMacro);
    MacroCombo(dialog()).setCurrentIndex(1);
    // Completion follows the field only while it has the focus of the active window.
    QApplication::setActiveWindow(&dialog());
    QLineEdit& name = *MacroCombo(dialog()).lineEdit();
    // "Ma" begins "Macro 1", so a completing combo box would extend the text and could switch to
    // the other macro. Only the macro at index 1 may be renamed here.
    Type(name, QStringLiteral("Ma"));
    // Without the focus no completion could happen, and the checks below would prove nothing.
    ASSERT_TRUE(name.hasFocus());
    EXPECT_EQ(name.text(), QStringLiteral("Ma"));
    EXPECT_EQ(dialog().CurrentMacro(), 1);
    EXPECT_EQ(NameAt(dialog(), 1), u"Ma");
    EXPECT_EQ(NameAt(dialog(), 0), u"Macro 1");
    Click(kOk);
    const std::vector<MacroBlock> stored = StoredMacros();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(MacroName(stored[1]), u"Ma");
}

TEST_F(KeyDialogTest, TheRecordDelayChoiceIsKept) {
    Open(1143);  // opens on the macro page with Apply disabled
    // The reference is used again after the dialog is cancelled and reopened, so the test relies
    // on the check box outliving that.
    auto& box = *static_cast<QCheckBox*>(dialog().Control(kRecordDelay));
    EXPECT_FALSE(box.isChecked());
    box.click();
    EXPECT_TRUE(box.isChecked());
    // The click writes the setting at once, outside the pending edits. Apply therefore stays
    // disabled, and the Cancel below does not undo the choice.
    EXPECT_FALSE(dialog().IsApplyEnabled());
    EXPECT_EQ(ReadProfileString(kProfilesSection, LangText("MACRO_ACTION_RECORD_DELAY"), u""),
              u"1");
    Click(kCancel);
    Open(1143);
    EXPECT_TRUE(box.isChecked());
    box.click();
    EXPECT_EQ(ReadProfileString(kProfilesSection, LangText("MACRO_ACTION_RECORD_DELAY"), u""),
              u"0");
}

}  // namespace
}  // namespace tessarin::testing
