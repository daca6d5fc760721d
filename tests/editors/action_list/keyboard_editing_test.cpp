// The action list edited with the keyboard alone, and its rows as screen readers read them.
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include "action_list_fixture.h"
#include "common/text.h"
#include "presentation/language/language.h"

namespace tessarin::testing {
namespace {

constexpr KeyId kKeyQ = 0x010;
constexpr KeyId kKeyW = 0x011;

class KeyboardEditingTest : public ActionListTest {
  protected:
    KeyboardEditingTest() {
        list.RefreshTexts(GetLanguageIndex());
        AddStored({{20, kKeyQ, 0}, {30, kKeyQ, 1}, {0, kKeyW, 0}});
        // QApplication::focusWidget() names a widget only in the active window, and Press depends
        // on it.
        QApplication::setActiveWindow(&list);
        list.setFocus();
    }

    static void Settle() {
        QCoreApplication::processEvents();
        // Closed editors are deleted later, and without a running event loop processEvents does
        // not do it; findChild would still see them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A key as the person presses it, to whatever has the focus.
    static void Press(Qt::Key key) {
        QWidget* focused = QApplication::focusWidget();
        // A failed ASSERT leaves only this helper, not the test that called it; the failure is
        // still recorded.
        ASSERT_NE(focused, nullptr);
        QTest::keyClick(focused, key);
    }

    // Selects the cell with the arrow keys from the top left one, as a person would.
    void GoTo(int row, int column) {
        // Starting from a fixed cell makes the number of key presses equal to the row and column
        // asked for.
        list.setCurrentCell(0, 0);
        for (int i = 0; i < row; ++i) {
            Press(Qt::Key_Down);
        }
        for (int i = 0; i < column; ++i) {
            Press(Qt::Key_Right);
        }
        // Confirms that the arrow keys really moved the current cell, so a later failure is not
        // blamed on the wrong cell.
        ASSERT_EQ(list.currentRow(), row);
        ASSERT_EQ(list.currentColumn(), column);
    }

    // "N. key press|release, delay" from the language's words.
    static QString Expected(int number, KeyId keyId, bool release, std::uint32_t delay) {
        // Numbers are counted from 1, so row 0 is read as "1. " followed by the key's name, the
        // word for press or release, and the delay phrase.
        return QString::number(number) + QStringLiteral(". ") +
               QString::fromStdU16String(KeyName(keyId)) + QLatin1Char(' ') +
               QString::fromStdU16String(
                   LangText(release ? "ACC_ACTION_RELEASE" : "ACC_ACTION_PRESS")) +
               QStringLiteral(", ") +
               QString::fromStdU16String(FormatWithNumber(LangText("ACC_ACTION_DELAY"), delay));
    }

    // What a screen reader reads for the cell.
    QString CellName(int row, int column) const {
        // The Qt call takes a non-const object, hence the cast in this const method.
        QAccessibleInterface* table =
            QAccessible::queryAccessibleInterface(const_cast<MacroActionList*>(&list));
        QAccessibleInterface* cell = table->tableInterface()->cellAt(row, column);
        // A missing cell gives an empty string, which shows up as a failed comparison with
        // Expected and not as a crash.
        return cell == nullptr ? QString() : cell->text(QAccessible::Name);
    }
};

// Follows one edit from the arrow keys to the stored row: 30 is shown, 125 is typed and 120 is
// stored. The other rows must stay as they were, and the change is applied once.
TEST_F(KeyboardEditingTest, ArrowsMoveBetweenRowsAndEnterOpensTheCellsEditor) {
    GoTo(1, MacroActionList::kDelayColumn);
    EXPECT_EQ(list.FirstSelectedRow(), 1);
    Press(Qt::Key_Return);
    auto* editor = list.findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("30"));
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("125"));
    Press(Qt::Key_Return);
    Settle();
    EXPECT_EQ(RowsOf(list), (std::vector<Row>{{20, kKeyQ, 0}, {120, kKeyQ, 1}, {0, kKeyW, 0}}));
    EXPECT_EQ(list.findChild<QLineEdit*>(), nullptr);
    EXPECT_EQ(applyCount, 1);
}

TEST_F(KeyboardEditingTest, EscapeDropsTheEditAndTabKeepsItWithoutOpeningTheNextCell) {
    GoTo(0, MacroActionList::kDelayColumn);
    Press(Qt::Key_F2);
    auto* editor = list.findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("700"));
    Press(Qt::Key_Escape);
    Settle();
    // The typed 700 is dropped, so the delay is still the fixture's 20 and nothing was applied.
    EXPECT_EQ(list.ActionAt(0).delay, 20u);
    EXPECT_EQ(list.findChild<QLineEdit*>(), nullptr);
    EXPECT_EQ(applyCount, 0);

    // No GoTo is needed: this relies on Escape giving the focus back to the list with the same
    // cell current.
    Press(Qt::Key_Return);
    editor = list.findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("70"));
    Press(Qt::Key_Tab);
    Settle();
    // 70 is already a multiple of ten, so it is stored as typed.
    EXPECT_EQ(list.ActionAt(0).delay, 70u);
    EXPECT_EQ(list.findChild<QLineEdit*>(), nullptr);
    EXPECT_EQ(list.findChild<QComboBox*>(), nullptr) << "no editor opens on the next cell";
    EXPECT_EQ(QApplication::focusWidget(), &list);
    EXPECT_FALSE(list.tabKeyNavigation()) << "the list's own Tab goes on to the next control";
}

TEST_F(KeyboardEditingTest, TheDropDownTakesAChoiceByKeyboardAndEscapeEndsTheEdit) {
    GoTo(2, MacroActionList::kKeyColumn);
    Press(Qt::Key_Return);
    auto* combo = list.findChild<QComboBox*>();
    ASSERT_NE(combo, nullptr);
    Settle();  // the list drops down
    ASSERT_TRUE(combo->view()->isVisible());
    const int w = ListPositionFromKeyId(kKeyW);
    ASSERT_EQ(combo->view()->currentIndex().row(), w);
    // The keys go straight to the drop-down's view, not through Press, because the open list is a
    // popup of its own. One step up from position w selects w - 1, the key expected below.
    QTest::keyClick(combo->view(), Qt::Key_Up);
    QTest::keyClick(combo->view(), Qt::Key_Return);
    Settle();
    EXPECT_EQ(list.ActionAt(2).keyId, KeyIdFromListPosition(static_cast<ListPosition>(w - 1)));
    EXPECT_EQ(list.findChild<QComboBox*>(), nullptr);
    EXPECT_EQ(applyCount, 1);

    GoTo(1, MacroActionList::kActionColumn);
    Press(Qt::Key_Return);
    combo = list.findChild<QComboBox*>();
    ASSERT_NE(combo, nullptr);
    Settle();
    ASSERT_TRUE(combo->view()->isVisible());
    // Moves from release to press before Escape, so the release value of 1 checked below shows
    // that the highlighted choice was not taken.
    QTest::keyClick(combo->view(), Qt::Key_Up);
    QTest::keyClick(combo->view(), Qt::Key_Escape);
    Settle();
    EXPECT_EQ(list.findChild<QComboBox*>(), nullptr) << "the edit ends with the list";
    EXPECT_EQ(list.ActionAt(1).release, 1);
    // Still the one application from the key change above; the cancelled edit adds none.
    EXPECT_EQ(applyCount, 1);
}

TEST_F(KeyboardEditingTest, EveryCellReadsItsWholeRowAndFollowsItsChanges) {
    // All three columns must read the same sentence, so the whole row is heard whichever cell is
    // current.
    for (int column = 0; column < 3; ++column) {
        EXPECT_EQ(CellName(0, column), Expected(1, kKeyQ, false, 20)) << column;
        EXPECT_EQ(CellName(1, column), Expected(2, kKeyQ, true, 30)) << column;
    }
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&list)->text(QAccessible::Name),
              QString::fromStdU16String(LangText("ACC_ACTION_LIST")));

    // What the cells give the reader once rows moved and a delay changed.
    SelectRow(2);
    // The rows become W press 0, Q press 20, Q release 30. The delay change therefore reaches the
    // Q press, now at row 1, and its reading goes from 20 to 45 while the numbers follow the new
    // order.
    list.MoveSelectedRow(RowMove::Top);
    list.SetRowDelay(1, 45);
    // Asks the model for the accessible text directly, without going through a cell interface as
    // CellName does.
    const auto read = [this](int row, int column) {
        return list.model()->data(list.model()->index(row, column), Qt::AccessibleTextRole);
    };
    EXPECT_EQ(read(0, 0), Expected(1, kKeyW, false, 0));
    EXPECT_EQ(read(1, 2), Expected(2, kKeyQ, false, 45));
    EXPECT_EQ(read(2, 1), Expected(3, kKeyQ, true, 30));
}

}  // namespace
}  // namespace tessarin::testing
