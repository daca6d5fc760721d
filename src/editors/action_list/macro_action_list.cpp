/*
 * Shows a macro as a table with one action per row and lets the user edit, move, delete and record
 * actions. The key cell's data roles hold the true action; the cell texts only display it, so
 * changes go through the SetRow methods, which update both. Stored and recorded actions enter
 * through AddAction, which differs for them in position, delay and selection. ActionAt reads a row
 * back for saving, editing and screen readers. The list knows its surroundings only through two
 * callbacks, one that enables Apply and one that stops recording.
 */
#include "editors/action_list/macro_action_list.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPalette>

#include <algorithm>
#include <utility>

#include "editors/action_list/action_cell_delegate.h"
#include "editors/action_list/action_cell_texts.h"
#include "editors/action_list/action_row_item.h"
#include "platform/window/message_box.h"
#include "presentation/language/language.h"

namespace tessarin {
namespace {

constexpr int kColumnCount = 3;
constexpr int kColumnWidth = 170;

// The row's action lives in its key cell.
constexpr int kDelayRole = Qt::UserRole;
constexpr int kKeyIdRole = Qt::UserRole + 1;
constexpr int kReleaseRole = Qt::UserRole + 2;

QString QText(const std::u16string& text) {
    return QString::fromStdU16String(text);
}

}  // namespace

// The delegate takes this list as its QObject parent, which deletes it.
MacroActionList::MacroActionList(QWidget* parent)
    : QTableWidget(0, kColumnCount, parent),
      delegate_(new ActionCellDelegate(*this)),
      rowWords_(LoadRowNameWords(GetLanguageIndex())) {
    setShowGrid(true);
    // Tab moves the focus out of the list instead of from cell to cell.
    setTabKeyNavigation(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    setItemDelegate(delegate_);
    verticalHeader()->hide();
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    for (int column = 0; column < kColumnCount; ++column) {
        setColumnWidth(column, kColumnWidth);
    }
}

MacroActionList::~MacroActionList() = default;

void MacroActionList::RefreshTexts(int languageIndex) {
    setHorizontalHeaderLabels({QText(GetLangText("MACRO_KEYS_TISHI", languageIndex)),
                               QText(GetLangText("MACRO_ACTION_TISHI", languageIndex)),
                               QText(GetLangText("MACRO_DELAY_MS", languageIndex))});
    setAccessibleName(QText(GetLangText("ACC_ACTION_LIST", languageIndex)));
    // Rows need no rewrite for this, because RowName builds the phrase from these words on each
    // request.
    rowWords_ = LoadRowNameWords(languageIndex);
}

QString MacroActionList::RowName(int row) const {
    return ActionRowName(row, ActionAt(row), rowWords_);
}

void MacroActionList::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // The edit triggers do not cover Enter on every platform, so it is handled here. While an
    // editor is open the key goes to the base class.
    if (enter && state() != EditingState && currentIndex().isValid()) {
        edit(currentIndex());
        event->accept();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

void MacroActionList::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    // Tab ends the edit; it does not open the next cell's editor.
    if (hint == QAbstractItemDelegate::EditNextItem ||
        hint == QAbstractItemDelegate::EditPreviousItem) {
        hint = QAbstractItemDelegate::NoHint;
    }
    QTableWidget::closeEditor(editor, hint);
}

void MacroActionList::AddAction(const MacroAction& action, RowAddition how) {
    // A full list ignores the action without telling the caller.
    if (static_cast<std::size_t>(rowCount()) >= kMaxMacroActions) {
        return;
    }
    MacroAction copy = action;
    // Only 0 and 1 are kept; any other value becomes a press.
    if (copy.release > 1) {
        copy.release = 0;
    }
    int row = rowCount();
    // Without a selection the action goes to the end.
    if (how.afterSelection && FirstSelectedRow() >= 0) {
        row = FirstSelectedRow() + 1;
    }
    // The new action hands its delay to the row above and takes over that row's old one. If the
    // row above has 50 and the action comes with 30, the row above gets 30 and the new row 50. A
    // first row has nothing above it and starts with 0.
    if (!how.keepDelay) {
        if (row == 0) {
            copy.delay = 0;
        } else {
            const std::uint32_t aboveDelay = ActionAt(row - 1).delay;
            SetRowDelay(row - 1, copy.delay);
            copy.delay = aboveDelay;
        }
    }
    insertRow(row);
    FillRow(row, copy);
    if (how.select) {
        scrollToItem(item(row, kKeyColumn));
        selectRow(row);
    }
    if (how.enableApply) {
        EnableApply();
    }
}

void MacroActionList::AddStoredAction(const MacroAction& action) {
    // Stored delays already belong to their own rows, so they must not be passed to the row above.
    AddAction(action, {.keepDelay = true});
}

void MacroActionList::AddRecordedAction(const MacroAction& action) {
    AddAction(action, {.select = true, .enableApply = true, .afterSelection = true});
}

// The row must already exist. The table takes ownership of the three items.
void MacroActionList::FillRow(int row, const MacroAction& action) {
    auto* key = new ActionRowItem(KeyCellText(action.keyId));
    key->setData(kDelayRole, action.delay);
    key->setData(kKeyIdRole, action.keyId);
    key->setData(kReleaseRole, action.release);
    auto* arrow = new ActionRowItem(ActionCellText(action.release));
    // Rows added while the columns are grey must match the ones SetGreyColumns has coloured.
    if (grey_) {
        key->setForeground(KeyColumnColour());
        arrow->setForeground(KeyColumnColour());
    }
    setItem(row, kKeyColumn, key);
    setItem(row, kActionColumn, arrow);
    setItem(row, kDelayColumn, new ActionRowItem(DelayCellText(action.delay)));
}

QColor MacroActionList::KeyColumnColour() const {
    return palette().color(QPalette::Disabled, QPalette::Text);
}

// Undoes the delay exchange of AddAction: the row above gets back the delay it had passed on. With
// 30 above and 50 in this row, the row above returns to 50 and the 30 is gone.
bool MacroActionList::TakeBackRecordedRow(int row) {
    if (row < 0 || row >= rowCount()) {
        return false;
    }
    if (row > 0) {
        SetRowDelay(row - 1, ActionAt(row).delay);
    }
    removeRow(row);
    if (row > 0) {
        // The next recorded action is inserted after the selection, so it lands where the removed
        // one was.
        selectRow(row - 1);
    } else {
        clearSelection();
    }
    return true;
}

std::vector<MacroAction> MacroActionList::Actions() const {
    std::vector<MacroAction> actions;
    actions.reserve(static_cast<std::size_t>(rowCount()));
    for (int row = 0; row < rowCount(); ++row) {
        actions.push_back(ActionAt(row));
    }
    return actions;
}

MacroAction MacroActionList::ActionAt(int row) const {
    const QTableWidgetItem* key = item(row, kKeyColumn);
    // A row outside the table, or one without a key cell, reads as an empty action.
    if (key == nullptr) {
        return {0, kNoKey, 0};
    }
    return {key->data(kDelayRole).toUInt(), static_cast<KeyId>(key->data(kKeyIdRole).toUInt()),
            static_cast<std::uint16_t>(key->data(kReleaseRole).toUInt())};
}

int MacroActionList::FirstSelectedRow() const {
    const QModelIndexList rows = selectionModel()->selectedRows();
    int first = -1;
    for (const QModelIndex& index : rows) {
        if (first < 0 || index.row() < first) {
            first = index.row();
        }
    }
    return first;
}

void MacroActionList::CommitEdit() {
    QWidget* editor = delegate_->OpenEditor();
    if (editor != nullptr) {
        // Committed first, because closing destroys the editor along with the typed value.
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void MacroActionList::RemoveAllRows() {
    setRowCount(0);
}

void MacroActionList::DeleteSelectedRow() {
    const int row = FirstSelectedRow();
    if (row < 0) {
        return;
    }
    removeRow(row);
    // The row that moved up into the gap is selected, or the new last row if the deleted one was
    // last. Deleting row 2 of rows 0 to 2 selects row 1. The deleted row's delay goes with it; the
    // row above keeps its own.
    if (row < rowCount()) {
        selectRow(row);
    } else if (row > 0) {
        selectRow(row - 1);
    }
    EnableApply();
}

void MacroActionList::DeleteAllRowsAsking() {
    if (rowCount() == 0) {
        return;
    }
    MessageBoxRequest question;
    question.key = "MACRO_ACTION_CLEAR_CONFIRM";
    question.text = LangText("MACRO_ACTION_CLEAR_CONFIRM");
    question.buttons = MessageButtons::YesNo;
    question.defaultAnswer = MessageAnswer::No;
    question.owner = this;
    const MessageAnswer answer = ShowMessageBox(question);
    if (answer == MessageAnswer::Yes) {
        RemoveAllRows();
        EnableApply();
    }
}

void MacroActionList::MoveSelectedRow(RowMove move) {
    const int row = FirstSelectedRow();
    if (row >= 0) {
        int target = row;
        switch (move) {
            case RowMove::Top:
                target = 0;
                break;
            case RowMove::Up:
                target = row - 1;
                break;
            case RowMove::Down:
                target = row + 1;
                break;
            case RowMove::Bottom:
                target = rowCount() - 1;
                break;
        }
        // Up on row 0 gives -1 and is clamped back to 0, and TakeRowTo then does nothing. A
        // selected row means at least one row, so the bounds are valid.
        target = std::clamp(target, 0, rowCount() - 1);
        TakeRowTo(row, target);
        selectRow(target);
        scrollToItem(item(target, kKeyColumn));
        setFocus();
    }
    EnableApply();
}

// Moves the items themselves, so the action, texts and colours travel together and no delay passes
// between rows.
void MacroActionList::TakeRowTo(int from, int to) {
    if (from == to) {
        return;
    }
    QTableWidgetItem* cells[kColumnCount];
    for (int column = 0; column < kColumnCount; ++column) {
        // takeItem gives up the table's ownership; otherwise removeRow would delete the items.
        cells[column] = takeItem(from, column);
    }
    removeRow(from);
    // The target counts rows after the removal. Moving row 0 to 2 in a list of three leaves two
    // rows, and inserting at 2 appends.
    insertRow(to);
    for (int column = 0; column < kColumnCount; ++column) {
        setItem(to, column, cells[column]);
    }
}

void MacroActionList::SetGreyColumns(bool grey) {
    // Remembered so that FillRow can colour rows added later.
    grey_ = grey;
    for (int row = 0; row < rowCount(); ++row) {
        for (const int column : {kKeyColumn, kActionColumn}) {
            if (QTableWidgetItem* cell = item(row, column)) {
                // An empty brush brings back the view's normal text colour.
                cell->setForeground(grey ? QBrush(KeyColumnColour()) : QBrush());
            }
        }
    }
}

void MacroActionList::SetApplyEnabler(std::function<void()> enableApply) {
    enableApply_ = std::move(enableApply);
}

void MacroActionList::SetStopRecording(std::function<void()> stopRecording) {
    stopRecording_ = std::move(stopRecording);
}

void MacroActionList::EnableApply() {
    // Without a callback the request is dropped, so the list also works before one is set.
    if (enableApply_) {
        enableApply_();
    }
}

void MacroActionList::StopRecording() {
    if (stopRecording_) {
        stopRecording_();
    }
}

// The role holds the value that ActionAt returns and the delay cell only shows it, so both must
// change together.
void MacroActionList::SetRowDelay(int row, std::uint32_t delay) {
    if (QTableWidgetItem* key = item(row, kKeyColumn)) {
        key->setData(kDelayRole, delay);
    }
    if (QTableWidgetItem* cell = item(row, kDelayColumn)) {
        cell->setText(DelayCellText(delay));
    }
}

void MacroActionList::SetRowKey(int row, KeyId keyId) {
    if (QTableWidgetItem* key = item(row, kKeyColumn)) {
        // The key cell carries both the stored key and its visible name.
        key->setData(kKeyIdRole, keyId);
        key->setText(KeyCellText(keyId));
    }
}

void MacroActionList::SetRowRelease(int row, std::uint16_t release) {
    if (QTableWidgetItem* key = item(row, kKeyColumn)) {
        // The flag is stored in the key cell, but its arrow is shown in the action cell.
        key->setData(kReleaseRole, release);
    }
    if (QTableWidgetItem* cell = item(row, kActionColumn)) {
        cell->setText(ActionCellText(release));
    }
}

}  // namespace tessarin
