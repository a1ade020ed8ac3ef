#pragma once
// The items of a runtime list or combo box as a Qt list model: the view reads the texts on demand,
// so a form that adds twenty thousand names costs one layout of uniform rows, not one widget item
// laid out per name.
#include <QAbstractListModel>

namespace ui { class ListControl; }

namespace desktop {

class ListModel : public QAbstractListModel {
public:
    explicit ListModel(const ui::ListControl& items, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // The runtime's items changed. An item added on its own goes in alone, a rename repaints, and
    // anything else shows the list afresh; so the rows above stay where they were when they can.
    void itemsChanged();

private:
    const ui::ListControl& items_;
    int count_ = 0;
};

}  // namespace desktop
