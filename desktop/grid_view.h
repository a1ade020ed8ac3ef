#pragma once
// A runtime grid drawn as a table. Its fixed rows stay in place while the rows below scroll: a
// second view of the fixed rows alone, laid over the top, draws them again, as the platform's grid keeps its headings. The
// current cell is highlighted while the grid has the focus and is kept in view below the fixed
// rows; a disabled grid is drawn greyed whatever colours its cells have.
#include <QTableView>

namespace ui { class Grid; }

namespace desktop {

class GridModel;

class GridView : public QTableView {
public:
    GridView(const ui::Grid& grid, QWidget* parent);

    // Texts, colours, sizes and fixed rows as the grid holds them now.
    void refreshCells();
    // The current cell as the grid holds it now.
    void refreshCurrentCell();
    // The grid has gone with its form while the window waits to be deleted: a layout Qt still
    // runs meanwhile must not read it.
    void detach();
    // The cell at `position` of a mouse event that `receiver` (the view or one of its parts) got;
    // invalid where there is no cell.
    QModelIndex cellAt(const QObject* receiver, QPoint position) const;

    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void updateGeometries() override;

private:
    int fixedRowsHeight() const;
    void placeFixedRows();

    const ui::Grid& grid_;
    GridModel* model_;
    GridModel* headings_;   // the fixed rows alone
    QTableView* fixedRows_;
    bool ownRowHeightsShown_ = false;
    bool detached_ = false;   // some row is drawn at a height of its own
};

}  // namespace desktop
