#pragma once

#include <QTableWidget>

#include <cstddef>
#include <functional>
#include <vector>

#include "editors/action_list/action_cell_texts.h"
#include "model/keys/key_identity.h"
#include "model/profile/profile_image.h"

namespace tessarin {

class ActionCellDelegate;

enum class RowMove { Top, Up, Down, Bottom };

// How a row joins the list.
struct RowAddition {
    bool select = false;          // scrolled into view and selected
    bool enableApply = false;     // the apply enabler is called
    bool afterSelection = false;  // right after the first selected row instead of at the end
    bool keepDelay = false;       // the row keeps its own delay; otherwise the row above takes it
};

// The actions of the macro being edited (control 1019): one row per action with its key, a
// press or release arrow and the delay after it. A cell is edited in place by a double click,
// F2 or Enter: the delay as a number, the key and the arrow from a drop-down list. Enter (or a
// choice in the drop-down) keeps the edit, Escape drops it, and Tab keeps it and leaves the
// focus on the list, whose own Tab goes on to the next control.
class MacroActionList : public QTableWidget {
  public:
    static constexpr int kControlId = 1019;
    enum Column { kKeyColumn = 0, kActionColumn = 1, kDelayColumn = 2 };

    explicit MacroActionList(QWidget* parent = nullptr);
    ~MacroActionList() override;

    // Header texts, the list's name and its rows' names in the given language.
    void RefreshTexts(int languageIndex);
    // The row as screen readers read it: "1. Q press, 20 ms".
    QString RowName(int row) const;

    // Nothing happens when the list is full (kMaxMacroActions rows).
    void AddAction(const MacroAction& action, RowAddition how);
    // A row of a stored macro: at the end, with its own delay.
    void AddStoredAction(const MacroAction& action);
    // A recorded event: after the selection, selected, enabling Apply.
    void AddRecordedAction(const MacroAction& action);

    // Takes back a row added as a recorded event: the row above gets back the delay it gave
    // away. False when there is no such row.
    bool TakeBackRecordedRow(int row);

    std::vector<MacroAction> Actions() const;
    MacroAction ActionAt(int row) const;
    int FirstSelectedRow() const;  // -1 when none

    // Ends a running in-place edit, keeping what was entered.
    void CommitEdit();
    void RemoveAllRows();

    // Row commands 1021-1026, on the first selected row.
    void DeleteSelectedRow();
    void DeleteAllRowsAsking();
    void MoveSelectedRow(RowMove move);

    // Whether the key and action cells are drawn in the grey text colour (the default).
    void SetGreyColumns(bool grey);

    // Called whenever a change should enable Apply.
    void SetApplyEnabler(std::function<void()> enableApply);
    // Called when a delay edit begins, to stop a running recording.
    void SetStopRecording(std::function<void()> stopRecording);

    // Used by the cell editors.
    void EnableApply();
    void StopRecording();
    void SetRowDelay(int row, std::uint32_t delay);
    void SetRowKey(int row, KeyId keyId);
    void SetRowRelease(int row, std::uint16_t release);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

  private:
    void FillRow(int row, const MacroAction& action);
    void TakeRowTo(int from, int to);
    QColor KeyColumnColour() const;

    ActionCellDelegate* delegate_;  // owned by the list
    std::function<void()> enableApply_;
    std::function<void()> stopRecording_;
    bool grey_ = true;
    RowNameWords rowWords_;
};

}  // namespace tessarin
