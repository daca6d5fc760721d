/*
 * Opens an editor for one cell of the action list and writes its result back as a new delay, key
 * or release value. The view calls createEditor, then setEditorData, and on commit setModelData,
 * which picks the delay or the choice path by column. Values go through the list's row setters,
 * not through the item model, so that the stored action and the shown text change together.
 * openEditor_ follows the editor from creation to destruction, and the list uses it to commit an
 * unfinished edit.
 */
#include "editors/action_list/action_cell_delegate.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTimer>

#include <functional>

#include "common/text.h"
#include "editors/action_list/action_cell_texts.h"
#include "editors/action_list/delay_entry.h"
#include "editors/action_list/macro_action_list.h"
#include "platform/window/message_box.h"
#include "presentation/language/language.h"

namespace tessarin {
namespace {

constexpr int kKeyChoiceRows = 20;
constexpr int kActionChoiceRows = 6;

void TellMessage(const char* key, std::u16string text, QWidget* owner) {
    MessageBoxRequest request;
    request.key = key;
    request.text = std::move(text);
    request.owner = owner;
    ShowMessageBox(request);
}

// Entries stand in list position order, so a drop-down index converts straight to a ListPosition
// in EndChoiceEdit.
QStringList KeyChoices() {
    QStringList choices;
    for (ListPosition position = 0; position < kOfferedKeyCount; ++position) {
        choices.push_back(QString::fromStdU16String(ListPositionName(position)));
    }
    return choices;
}

// A drop-down editor that tells when its list closes.
class ChoiceDropDown : public QComboBox {
  public:
    using QComboBox::QComboBox;

    // The base class closes the list first; the callback then only schedules the end of the edit.
    void hidePopup() override {
        QComboBox::hidePopup();
        if (popupClosed) {
            popupClosed();
        }
    }

    std::function<void()> popupClosed;
    bool chosen = false;
};

// -1 for a key the list does not offer.
int KeyChoiceOf(KeyId keyId) {
    // With -1 the drop-down starts without a selection, and any entry the user picks counts as a
    // change.
    const ListPosition position = ListPositionFromKeyId(keyId);
    return position < kOfferedKeyCount ? position : -1;
}

}  // namespace

ActionCellDelegate::ActionCellDelegate(MacroActionList& list)
    : QStyledItemDelegate(&list), list_(list) {}

QWidget* ActionCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                          const QModelIndex& index) const {
    const MacroAction action = list_.ActionAt(index.row());
    QWidget* editor = nullptr;
    switch (index.column()) {
        case MacroActionList::kDelayColumn:
            // Recording ends first, because a recorded action can rewrite the delay of the row
            // above it while that delay is being typed.
            list_.StopRecording();
            editor = CreateDelayEditor(parent);
            break;
        case MacroActionList::kKeyColumn:
            editor =
                CreateChoiceEditor(parent, KeyChoices(), kKeyChoiceRows, KeyChoiceOf(action.keyId));
            break;
        case MacroActionList::kActionColumn:
            editor = CreateChoiceEditor(parent, {ActionCellText(0), ActionCellText(1)},
                                        kActionChoiceRows, action.release == 1 ? 1 : 0);
            break;
        default:
            TellMessage("MACRO_ACTION_ERR_MODIFY", LangText("MACRO_ACTION_ERR_MODIFY"), &list_);
            return nullptr;
    }
    openEditor_ = editor;
    return editor;
}

QWidget* ActionCellDelegate::CreateDelayEditor(QWidget* parent) const {
    auto* line = new QLineEdit(parent);
    line->setFrame(false);
    line->setMaxLength(static_cast<int>(kMaxDelayTextUnits));
    // The pattern also accepts an empty line, so the edit can end on one; EndDelayEdit then leaves
    // the old delay.
    line->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), line));
    return line;
}

QWidget* ActionCellDelegate::CreateChoiceEditor(QWidget* parent, const QStringList& choices,
                                                int rows, int current) const {
    auto* combo = new ChoiceDropDown(parent);
    combo->addItems(choices);
    combo->setMaxVisibleItems(rows);
    combo->setCurrentIndex(current);
    // createEditor is const, but emitting the delegate's signals needs a non-const object.
    auto* self = const_cast<ActionCellDelegate*>(this);
    // A choice made in the list ends the edit with it.
    connect(combo, &QComboBox::activated, this, [self, combo] {
        // Set before the signals, so that the timer started by the closing list does not revert
        // this choice.
        combo->chosen = true;
        emit self->commitData(combo);
        emit self->closeEditor(combo);
    });
    // The list closed without a choice (Escape, a click elsewhere) ends the edit without one;
    // the choice, when there is one, follows the closing at once.
    combo->popupClosed = [self, combo] {
        // The zero timer lets the activated signal run first. With the combo as its context it is
        // dropped if the combo is destroyed, and the openEditor_ test skips an edit that has
        // already ended.
        QTimer::singleShot(0, combo, [self, combo] {
            if (!combo->chosen && self->openEditor_ == combo) {
                emit self->closeEditor(combo, QAbstractItemDelegate::RevertModelCache);
            }
        });
    };
    // Opened from the event loop, because the view places and shows the editor only after
    // createEditor returns.
    QTimer::singleShot(0, combo, [combo] {
        if (combo->isVisible()) {
            combo->showPopup();
        }
    });
    return combo;
}

void ActionCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        line->setText(DelayCellText(list_.ActionAt(index.row()).delay));
    }
    // The drop-downs got their choice when they were made.
}

void ActionCellDelegate::setModelData(QWidget* editor, QAbstractItemModel*,
                                      const QModelIndex& index) const {
    // The message box in EndDelayEdit takes the focus from the editor, which can commit the same
    // edit again; ending_ stops that second pass. The row test covers rows removed while the
    // editor was open.
    if (ending_ || index.row() < 0 || index.row() >= list_.rowCount()) {
        return;
    }
    if (index.column() == MacroActionList::kDelayColumn) {
        EndDelayEdit(editor, index.row());
    } else {
        EndChoiceEdit(editor, index.row(), index.column());
    }
}

void ActionCellDelegate::EndDelayEdit(QWidget* editor, int row) const {
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (line == nullptr) {
        return;
    }
    const DelayEntry entry = ReadDelayEntry(line->text().left(kMaxDelayTextUnits).toStdU16String());
    if (!entry.accepted) {
        return;
    }
    // For example, 50000 brings up the message and continues with 40000.
    if (entry.overLimit) {
        ending_ = true;
        TellMessage("MACRO_ACTION_ERR_DELAY_MAX",
                    FormatWithNumber(LangText("MACRO_ACTION_ERR_DELAY_MAX"), kMaxActionDelay),
                    &list_);
        ending_ = false;
    }
    // The editor gets the corrected value too, so typing 1237 leaves 1230 both in the line and in
    // the cell.
    line->setText(DelayCellText(entry.delay));
    list_.SetRowDelay(row, entry.delay);
    list_.EnableApply();
}

void ActionCellDelegate::EndChoiceEdit(QWidget* editor, int row, int column) const {
    auto* combo = qobject_cast<QComboBox*>(editor);
    if (combo == nullptr || combo->currentIndex() < 0) {
        return;
    }
    const MacroAction action = list_.ActionAt(row);
    const int choice = combo->currentIndex();
    // Only a choice that differs from the stored value is written, so opening and closing a
    // drop-down does not enable Apply.
    if (column == MacroActionList::kKeyColumn && choice != KeyChoiceOf(action.keyId)) {
        list_.SetRowKey(row, KeyIdFromListPosition(static_cast<ListPosition>(choice)));
        list_.EnableApply();
    } else if (column == MacroActionList::kActionColumn && choice != action.release) {
        list_.SetRowRelease(row, static_cast<std::uint16_t>(choice));
        list_.EnableApply();
    }
}

void ActionCellDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const {
    // Cleared before the base class disposes of the editor, so that CommitEdit cannot pick up one
    // whose edit is over. Another editor that is already open stays registered.
    if (openEditor_ == editor) {
        openEditor_.clear();
    }
    QStyledItemDelegate::destroyEditor(editor, index);
}

}  // namespace tessarin
