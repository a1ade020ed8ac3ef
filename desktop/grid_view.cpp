#include "desktop/grid_view.h"

#include "desktop/grid_model.h"
#include "desktop/qt_values.h"
#include "platform/ui/grid.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace desktop {

namespace {

// Cells of a disabled grid are greyed like any disabled control, their own colours dimmed.
class CellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (option->state & QStyle::State_Enabled) return;
        option->backgroundBrush = index.data(GridModel::GreyedBackgroundRole).value<QColor>();
        option->palette.setColor(QPalette::Text, index.data(GridModel::GreyedForegroundRole).value<QColor>());
    }
};

void showCellsOnly(QTableView& view) {
    // Headings are the grid's own fixed cells, drawn as cells.
    view.horizontalHeader()->hide();
    view.verticalHeader()->hide();
    view.setEditTriggers(QAbstractItemView::NoEditTriggers);
    view.setWordWrap(false);
    // A text wider than its cell shows what fits, as the platform's grid shows it: a name followed
    // by the blanks and the number the form keeps beside it is seen whole, not cut short with "…".
    view.setTextElideMode(Qt::ElideNone);
    view.setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    view.setItemDelegate(new CellDelegate(&view));
    // The style's least row height is taller than the grid's rows: every row would be resized
    // again at each refresh, and drawn taller than the form asked.
    view.verticalHeader()->setMinimumSectionSize(1);
    view.horizontalHeader()->setMinimumSectionSize(1);
}

// Sizes are set only where they really changed. Rows take the height of the grid's last row unless
// they have one of their own, so a long list is laid out without resizing it row by row; with
// `eachRow` false (no row has a height of its own, nor had one when last shown) no row is visited.
void applySizes(QTableView& view, const ui::Grid& grid, bool eachRow) {
    for (int c = 0; c < grid.cols(); ++c)
        if (const int w = pixels(grid.colWidth(c)); view.columnWidth(c) != w) view.setColumnWidth(c, w);
    QHeaderView& rows = *view.verticalHeader();
    if (const int usual = pixels(grid.rowHeight(grid.rows() - 1)); rows.defaultSectionSize() != usual)
        rows.setDefaultSectionSize(usual);
    if (!eachRow) return;
    for (int r = 0; r < view.model()->rowCount(); ++r)
        if (const int h = pixels(grid.rowHeight(r)); view.rowHeight(r) != h) view.setRowHeight(r, h);
}

}  // namespace

GridView::GridView(const ui::Grid& grid, QWidget* parent)
    : QTableView(parent),
      grid_(grid),
      model_(new GridModel(grid, GridModel::Rows::All, this)),
      headings_(new GridModel(grid, GridModel::Rows::FixedOnly, this)),
      fixedRows_(new QTableView(this)) {
    setModel(model_);
    showCellsOnly(*this);
    // The current cell is the only selection, set by the runtime.
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);

    fixedRows_->setModel(headings_);
    showCellsOnly(*fixedRows_);
    fixedRows_->setSelectionMode(QAbstractItemView::NoSelection);
    fixedRows_->setFrameShape(QFrame::NoFrame);
    fixedRows_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fixedRows_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fixedRows_->setObjectName(QStringLiteral("fixedRows"));
    // The fixed rows follow the cells below when they scroll sideways.
    QObject::connect(horizontalScrollBar(), &QScrollBar::valueChanged, fixedRows_->horizontalScrollBar(),
                     &QScrollBar::setValue);
    refreshCells();
}

void GridView::refreshCells() {
    model_->cellsChanged();
    headings_->cellsChanged();
    const bool ownRowHeights = grid_.hasOwnRowHeights();
    applySizes(*this, grid_, ownRowHeights || ownRowHeightsShown_);
    ownRowHeightsShown_ = ownRowHeights;
    applySizes(*fixedRows_, grid_, true);
    placeFixedRows();
    refreshCurrentCell();
}

void GridView::refreshCurrentCell() {
    const QModelIndex current = model_->index(grid_.row(), grid_.col());
    const bool highlighted = grid_.hasFocus() && grid_.row() >= grid_.fixedRows() && grid_.col() >= grid_.fixedCols();
    if (highlighted) {
        selectionModel()->setCurrentIndex(current, QItemSelectionModel::ClearAndSelect);
    } else {
        selectionModel()->clearSelection();
        selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
    }
}

void GridView::detach() {
    detached_ = true;
    model_->detach();
    headings_->detach();
}

QModelIndex GridView::cellAt(const QObject* receiver, QPoint position) const {
    if (!receiver || !receiver->isWidgetType()) return {};
    const QPoint global = static_cast<const QWidget*>(receiver)->mapToGlobal(position);
    if (fixedRows_->isVisible()) {
        const QPoint onFixed = fixedRows_->viewport()->mapFromGlobal(global);
        if (fixedRows_->viewport()->rect().contains(onFixed)) return fixedRows_->indexAt(onFixed);
    }
    return indexAt(viewport()->mapFromGlobal(global));
}

void GridView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    QTableView::scrollTo(index, hint);
    if (detached_ || !index.isValid() || index.row() < grid_.fixedRows()) return;
    // A cell scrolled to the top would lie under the fixed rows: it comes down below them.
    const int covered = fixedRowsHeight() - visualRect(index).top();
    if (covered > 0) verticalScrollBar()->setValue(verticalScrollBar()->value() - covered);
}

void GridView::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    placeFixedRows();
}

void GridView::updateGeometries() {
    QTableView::updateGeometries();
    placeFixedRows();
}

int GridView::fixedRowsHeight() const {
    if (detached_) return 0;
    int height = 0;
    for (int r = 0; r < grid_.fixedRows() && r < model_->rowCount(); ++r) height += rowHeight(r);
    return height;
}

void GridView::placeFixedRows() {
    if (!fixedRows_) return;   // the base class lays out before the fixed rows exist
    const int height = std::min(fixedRowsHeight(), viewport()->height());
    fixedRows_->setVisible(height > 0);
    fixedRows_->setGeometry(viewport()->x(), viewport()->y(), viewport()->width(), height);
    fixedRows_->horizontalScrollBar()->setValue(horizontalScrollBar()->value());
}

}  // namespace desktop
