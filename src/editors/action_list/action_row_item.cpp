/*
 * Answers the accessible text role with the list's name for the whole row and leaves other roles
 * to QTableWidgetItem.
 */
#include "editors/action_list/action_row_item.h"

#include "editors/action_list/macro_action_list.h"

namespace tessarin {

QVariant ActionRowItem::data(int role) const {
    if (role == Qt::AccessibleTextRole) {
        if (const auto* list = dynamic_cast<const MacroActionList*>(tableWidget())) {
            return list->RowName(row());
        }
    }
    return QTableWidgetItem::data(role);
}

QTableWidgetItem* ActionRowItem::clone() const {
    return new ActionRowItem(*this);
}

}  // namespace tessarin
