#pragma once
// The cells of a runtime grid as a Qt table model: the view reads the grid on demand, so a form
// that fills a thousand cells costs one repaint, not a thousand item updates.
#include <QAbstractTableModel>

namespace ui { class Grid; }

namespace desktop {

class GridModel : public QAbstractTableModel {
public:
    explicit GridModel(const ui::Grid& grid, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // The grid's cells changed: a new shape resets the view, new texts or colours repaint it.
    void cellsChanged();

private:
    const ui::Grid& grid_;
    int rows_ = 0;
    int cols_ = 0;
};

}  // namespace desktop
