#pragma once

#include <QPointer>
#include <QStyledItemDelegate>

namespace tessarin {

class MacroActionList;

// The in-place editors of the action list: a digits-only line for the delay, a drop-down of
// the offered keys for the key and of the two arrows for the action.
class ActionCellDelegate : public QStyledItemDelegate {
  public:
    explicit ActionCellDelegate(MacroActionList& list);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;

    // The editor open now, or null.
    QWidget* OpenEditor() const { return openEditor_; }

  private:
    QWidget* CreateDelayEditor(QWidget* parent) const;
    QWidget* CreateChoiceEditor(QWidget* parent, const QStringList& choices, int rows,
                                int current) const;
    void EndDelayEdit(QWidget* editor, int row) const;
    void EndChoiceEdit(QWidget* editor, int row, int column) const;

    MacroActionList& list_;
    mutable QPointer<QWidget> openEditor_;
    mutable bool ending_ = false;  // a message box of the end of an edit is open
};

}  // namespace tessarin
