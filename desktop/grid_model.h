#pragma once
// The cells of a runtime grid as a Qt table model: the view reads the grid on demand, so a form
// that fills a thousand cells costs one repaint, not a thousand item updates. A model of the
// headings only shows the fixed rows alone, for the view that keeps them in place.
#include <QAbstractTableModel>

namespace ui { class Grid; }

namespace desktop {

class GridModel : public QAbstractTableModel {
public:
    enum class Rows { All, FixedOnly };
    // A cell's colours as a disabled grid draws them.
    enum : int { GreyedBackgroundRole = Qt::UserRole, GreyedForegroundRole };

    GridModel(const ui::Grid& grid, Rows rows, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // The grid's cells changed: a new shape resets the view, new texts or colours repaint it.
    void cellsChanged();
    // The grid has gone with its form: the model shows nothing and never reads it again.
    void detach();

private:
    int shownRows() const;

    const ui::Grid& grid_;
    Rows which_;
    int rows_ = 0;
    int cols_ = 0;
    bool detached_ = false;
};

}  // namespace desktop
