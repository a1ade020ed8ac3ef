/*
 * Serves a control's texts to Qt views on demand; itemsChanged() compares count_, the rows last
 * announced, with the control's count to choose the signal.
 */
#include "desktop/list_model.h"

#include "desktop/qt_values.h"
#include "platform/ui/list_control.h"

namespace desktop {

ListModel::ListModel(const ui::ListControl& items, QObject* parent)
    : QAbstractListModel(parent), items_(items), count_(items.listCount()) {}

int ListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count_; }

QVariant ListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
    return toQString(items_.list(index.row()));
}

void ListModel::itemsChanged() {
    const int count = items_.listCount();
    const int added = items_.newIndex();
    // With count_ 5, six items and newIndex() 2, row 2 alone goes in.
    if (count == count_ + 1 && added >= 0 && added < count) {
        beginInsertRows({}, added, added);
        // Changed between begin and end, as Qt requires, since rowCount() answers from it.
        count_ = count;
        endInsertRows();
    } else if (count == count_) {
        if (count > 0) Q_EMIT dataChanged(index(0), index(count - 1));
    } else {
        beginResetModel();
        count_ = count;
        endResetModel();
    }
}

}  // namespace desktop
