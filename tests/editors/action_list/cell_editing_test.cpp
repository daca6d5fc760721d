/*
 * Tests editing in the cells of the action list: typed delays, the key and press/release
 * drop-downs, and ending an edit by Return, CommitEdit or Escape. The fixture starts with a press
 * row at delay 100 and a release row at delay 200 for the same key. BeginEdit opens an editor and
 * returns it, the test changes it, and the checks compare the stored action, the cell text and the
 * callback counts. Settle has to run between edits that look for the same editor type.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include "action_list_fixture.h"

namespace tessarin::testing {
namespace {

constexpr KeyId kA = 0x01E;
constexpr KeyId kB = 0x030;

class CellEditingTest : public ActionListTest {
  protected:
    CellEditingTest() { AddStored({{100, kA, 0}, {200, kA, 1}}); }

    // Lets queued commits run and closed editors go.
    static void Settle() {
        QCoreApplication::processEvents();
        // processEvents alone leaves deferred deletions pending when no event loop is running, so
        // they are sent explicitly.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Starts editing a cell the way a person does: select it and press F2.
    template <typename Editor>
    Editor* BeginEdit(int row, int column) {
        list.setCurrentCell(row, column);
        list.setFocus();
        QTest::keyClick(&list, Qt::Key_F2);
        // Finds by type only, so a closed editor that is not yet deleted could be returned in
        // place of the new one; null means that no such editor opened.
        return list.findChild<Editor*>();
    }
};

struct TypedDelay {
    const char* typed;
    std::uint32_t stored;
    bool told;
};

// Delays are cut down to a step of ten and capped at 40000, with a message box only for the cap.
// Empty text keeps the 200 set before each case. "4x5" ends as 40, which is 45 cut to tens;
// reading just the leading 4 would give 0, so the letter must not stay in the text.
TEST_F(CellEditingTest, TypedDelaysAreStoredByTheDelayRules) {
    const TypedDelay kCases[] = {
        {"12345", 12340, false}, {"40005", 40000, true}, {"0", 0, false},
        {"", 200, false},        {"4x5", 40, false},
    };
    for (const TypedDelay& c : kCases) {
        list.SetRowDelay(1, 200);
        boxes.clear();
        auto* editor = BeginEdit<QLineEdit>(1, MacroActionList::kDelayColumn);
        ASSERT_NE(editor, nullptr) << c.typed;
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClicks(editor, QString::fromLatin1(c.typed));
        QTest::keyClick(editor, Qt::Key_Return);
        Settle();

        EXPECT_EQ(list.ActionAt(1).delay, c.stored) << c.typed;
        EXPECT_EQ(list.item(1, 2)->text(), QString::number(c.stored)) << c.typed;
        // This has to be an ASSERT, because boxes[0] is read next.
        ASSERT_EQ(boxes.size(), c.told ? 1u : 0u) << c.typed;
        if (c.told) {
            EXPECT_EQ(boxes[0].key, "MACRO_ACTION_ERR_DELAY_MAX");
            EXPECT_NE(boxes[0].text.find(u"40000"), std::u16string::npos);
        }
    }
    // Four of the five cases apply; the empty one changes nothing. Resetting the delay with
    // SetRowDelay must not count either.
    EXPECT_EQ(applyCount, 4);
}

TEST_F(CellEditingTest, BeginningADelayEditStopsTheRecording) {
    BeginEdit<QLineEdit>(0, MacroActionList::kDelayColumn);
    EXPECT_EQ(stopCount, 1);
    list.CommitEdit();
    Settle();
    BeginEdit<QComboBox>(0, MacroActionList::kKeyColumn);
    // Still 1: opening the key drop-down does not stop the recording a second time.
    EXPECT_EQ(stopCount, 1);
}

TEST_F(CellEditingTest, CommitEditKeepsWhatWasTyped) {
    auto* editor = BeginEdit<QLineEdit>(0, MacroActionList::kDelayColumn);
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("555"));
    list.CommitEdit();
    Settle();
    // The typed 555 is cut to the step of ten here too.
    EXPECT_EQ(list.ActionAt(0).delay, 550u);
    EXPECT_EQ(list.findChild<QLineEdit*>(), nullptr);
}

TEST_F(CellEditingTest, TheKeyDropDownOffersTheListAndSetsTheChosenKey) {
    auto* combo = BeginEdit<QComboBox>(0, MacroActionList::kKeyColumn);
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->count(), static_cast<int>(kOfferedKeyCount));
    EXPECT_EQ(combo->currentIndex(), ListPositionFromKeyId(kA));
    EXPECT_EQ(combo->itemText(1), QString::fromStdU16String(ListPositionName(1)));

    combo->setCurrentIndex(ListPositionFromKeyId(kB));
    // The checks follow without Settle, so the choice must be stored by the time CommitEdit
    // returns.
    list.CommitEdit();
    EXPECT_EQ(list.ActionAt(0).keyId, kB);
    EXPECT_EQ(list.item(0, 0)->text(), QString::fromStdU16String(KeyName(kB)));
    EXPECT_EQ(applyCount, 1);
}

TEST_F(CellEditingTest, TheArrowDropDownSwitchesPressAndRelease) {
    auto* combo = BeginEdit<QComboBox>(1, MacroActionList::kActionColumn);
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->count(), 2);
    // Index 0 is the press and 1 the release, matching the row's release value of 1.
    EXPECT_EQ(combo->currentIndex(), 1);
    combo->setCurrentIndex(0);
    list.CommitEdit();
    EXPECT_EQ(list.ActionAt(1).release, 0);
    EXPECT_EQ(list.item(1, 1)->text(), QStringLiteral(u"↓"));
    EXPECT_EQ(applyCount, 1);
}

TEST_F(CellEditingTest, AnUnchangedOrCancelledChoiceChangesNothing) {
    BeginEdit<QComboBox>(0, MacroActionList::kKeyColumn);
    list.CommitEdit();
    // The second edit also looks for a QComboBox, so the key drop-down must be gone first.
    Settle();
    auto* combo = BeginEdit<QComboBox>(0, MacroActionList::kActionColumn);
    ASSERT_NE(combo, nullptr);
    // The choice is really changed before Escape, so the unchanged rows below show that cancelling
    // discards it.
    combo->setCurrentIndex(1);
    QTest::keyClick(combo, Qt::Key_Escape);
    EXPECT_EQ(RowsOf(list), (std::vector<Row>{{100, kA, 0}, {200, kA, 1}}));
    EXPECT_EQ(applyCount, 0);
}

}  // namespace
}  // namespace tessarin::testing
