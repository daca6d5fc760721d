#pragma once

#include <QTableWidgetItem>

namespace tessarin {

// A cell of the action list. Screen readers read the whole row from any of its cells.
class ActionRowItem : public QTableWidgetItem {
  public:
    using QTableWidgetItem::QTableWidgetItem;

    QVariant data(int role) const override;
    QTableWidgetItem* clone() const override;
};

}  // namespace tessarin
