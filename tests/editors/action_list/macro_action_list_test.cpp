/*
 * Drives a macro action list directly and compares its rows, cell texts, selection and questions
 * with what each step should leave. Tests load rows with AddStored, change them through the list's
 * own methods, and read them back with RowsOf as delay, key and release. applyCount shows which
 * steps count as an edit, while answer decides the reply to a question and boxes records it.
 */
#include "editors/action_list/macro_action_list.h"

#include <QHeaderView>

#include <map>

#include <gtest/gtest.h>

#include "action_list_fixture.h"

namespace tessarin::testing {
namespace {

constexpr KeyId kListA = 0x01E;
constexpr KeyId kListB = 0x030;
constexpr KeyId kC = 0x02E;
constexpr KeyId kD = 0x020;

// QTableWidget::item gives null for a cell without an item, so the row must have been added before
// its text is asked for.
QString CellText(const MacroActionList& list, int row, int column) {
    return list.item(row, column)->text();
}

TEST_F(ActionListTest, StoredRowsKeepTheirDelaysAndShowKeyArrowAndDelay) {
    list.RefreshTexts(0);
    // The release value 7 is read back as 0, a press, while 1 stays a release.
    AddStored({{120, kListA, 0}, {0, kListA, 1}, {35, kListB, 7}});

    EXPECT_EQ(RowsOf(list), (std::vector<Row>{{120, kListA, 0}, {0, kListA, 1}, {35, kListB, 0}}));
    EXPECT_EQ(CellText(list, 0, 0), QString::fromStdU16String(KeyName(kListA)));
    EXPECT_EQ(CellText(list, 0, 1), QStringLiteral(u"↓"));
    EXPECT_EQ(CellText(list, 1, 1), QStringLiteral(u"  ↑"));
    EXPECT_EQ(CellText(list, 0, 2), QStringLiteral("120"));
    EXPECT_EQ(list.model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Key"));
    EXPECT_EQ(list.model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Delay (ms)"));
    EXPECT_TRUE(list.showGrid());
    EXPECT_EQ(applyCount, 0);
}

// The first row has no row above to take its 999, so that delay is dropped and the row starts at
// 0. The second row then hands its 30 to kListA and takes the 0 that kListA held.
TEST_F(ActionListTest, AnAddedRowGivesItsDelayToTheRowAboveAndTakesThatRowsDelay) {
    list.AddAction({999, kListA, 0}, {});
    EXPECT_EQ(RowsOf(list), (std::vector<Row>{{0, kListA, 0}}));
    list.AddAction({30, kListB, 0}, {});
    EXPECT_EQ(RowsOf(list), (std::vector<Row>{{30, kListA, 0}, {0, kListB, 0}}));
    EXPECT_EQ(CellText(list, 0, 2), QStringLiteral("30"));
}

TEST_F(ActionListTest, RecordedRowsGoAfterTheSelectionOneAfterAnother) {
    AddStored({{10, kListA, 0}, {20, kListB, 0}, {30, kC, 0}});
    SelectRow(0);

    // The first insert gives 7 to kListA and takes its 10, and the new row becomes the selection.
    // The second goes below that, gives it 9 and takes the 10 in turn, so the rows further down
    // keep their delays.
    list.AddRecordedAction({7, kD, 0});
    list.AddRecordedAction({9, kD, 1});

    EXPECT_EQ(
        RowsOf(list),
        (std::vector<Row>{{7, kListA, 0}, {9, kD, 0}, {10, kD, 1}, {20, kListB, 0}, {30, kC, 0}}));
    EXPECT_EQ(list.FirstSelectedRow(), 2);
    EXPECT_EQ(applyCount, 2);
}

TEST_F(ActionListTest, AFullListDropsFurtherRowsSilently) {
    for (std::size_t i = 0; i < kMaxMacroActions; ++i) {
        list.AddStoredAction({10, kListA, static_cast<std::uint16_t>(i % 2)});
    }
    list.AddRecordedAction({5, kListB, 0});
    list.AddStoredAction({5, kListB, 0});

    EXPECT_EQ(static_cast<std::size_t>(list.rowCount()), kMaxMacroActions);
    EXPECT_EQ(list.ActionAt(list.rowCount() - 1).keyId, kListA);
    EXPECT_EQ(applyCount, 0);
    EXPECT_TRUE(boxes.empty());
}

struct MoveCase {
    int selected;
    RowMove move;
    std::vector<KeyId> order;
    int selectedAfter;
};

TEST_F(ActionListTest, MovingARowKeepsEveryDelayWithItsRow) {
    const MoveCase kCases[] = {
        {2, RowMove::Top, {kC, kListA, kListB}, 0},  {2, RowMove::Up, {kListA, kC, kListB}, 1},
        {0, RowMove::Down, {kListB, kListA, kC}, 1}, {0, RowMove::Bottom, {kListB, kC, kListA}, 2},
        {0, RowMove::Up, {kListA, kListB, kC}, 0},   {2, RowMove::Down, {kListA, kListB, kC}, 2},
    };
    const std::map<KeyId, std::uint32_t> delayOf = {{kListA, 10}, {kListB, 20}, {kC, 30}};
    for (const MoveCase& c : kCases) {
        list.RemoveAllRows();
        AddStored({{10, kListA, 0}, {20, kListB, 0}, {30, kC, 1}});
        SelectRow(c.selected);
        list.MoveSelectedRow(c.move);
        std::vector<Row> expected;
        for (const KeyId key : c.order) {
            // Only kC is a release, so a move that left the release flag behind would show up as
            // well as a lost delay.
            expected.emplace_back(delayOf.at(key), key, key == kC ? 1 : 0);
        }
        EXPECT_EQ(RowsOf(list), expected);
        EXPECT_EQ(list.FirstSelectedRow(), c.selectedAfter);
    }
    list.clearSelection();
    // A move with nothing selected still counts as one apply, unlike a delete with nothing
    // selected.
    const int before = applyCount;
    list.MoveSelectedRow(RowMove::Top);
    EXPECT_EQ(applyCount, before + 1);
}

TEST_F(ActionListTest, DeletingARowSelectsTheNextOrThePreviousRow) {
    AddStored({{10, kListA, 0}, {20, kListB, 0}, {30, kC, 0}});
    list.clearSelection();
    list.DeleteSelectedRow();
    EXPECT_EQ(list.rowCount(), 3);
    EXPECT_EQ(applyCount, 0);

    SelectRow(1);
    list.DeleteSelectedRow();
    // Deleting leaves the other delays alone: the 20 goes with kListB, and kC moves up to index 1,
    // where the selection stays.
    EXPECT_EQ(RowsOf(list), (std::vector<Row>{{10, kListA, 0}, {30, kC, 0}}));
    EXPECT_EQ(list.FirstSelectedRow(), 1);

    list.DeleteSelectedRow();
    EXPECT_EQ(RowsOf(list), (std::vector<Row>{{10, kListA, 0}}));
    EXPECT_EQ(list.FirstSelectedRow(), 0);
    EXPECT_EQ(applyCount, 2);
}

TEST_F(ActionListTest, DeleteAllAsksFirstAndNoKeepsTheRows) {
    list.DeleteAllRowsAsking();
    EXPECT_TRUE(boxes.empty());

    AddStored({{10, kListA, 0}, {20, kListB, 0}});
    answer = MessageAnswer::No;
    list.DeleteAllRowsAsking();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].key, "MACRO_ACTION_CLEAR_CONFIRM");
    EXPECT_EQ(boxes[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(list.rowCount(), 2);
    EXPECT_EQ(applyCount, 0);

    answer = MessageAnswer::Yes;
    list.DeleteAllRowsAsking();
    EXPECT_EQ(list.rowCount(), 0);
    EXPECT_EQ(applyCount, 1);
}

TEST_F(ActionListTest, GreyKeyAndActionColumnsCanBeTurnedOff) {
    AddStored({{10, kListA, 0}});
    const QColor grey = list.palette().color(QPalette::Disabled, QPalette::Text);
    EXPECT_EQ(list.item(0, 0)->foreground().color(), grey);
    EXPECT_EQ(list.item(0, 1)->foreground().color(), grey);
    list.SetGreyColumns(false);
    // With grey off the item has no brush of its own, so the view paints it in its normal text
    // colour.
    EXPECT_EQ(list.item(0, 0)->foreground().style(), Qt::NoBrush);
}

}  // namespace
}  // namespace tessarin::testing
