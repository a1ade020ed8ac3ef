/*
 * Answers a table view by reading the runtime grid at the moment it is asked, keeping no copy of
 * texts or colours. Only the shape is held, in rows_ and cols_, so that cellsChanged can tell a
 * new shape, announced as a reset, from new contents, announced as changed data. After detach both
 * counts are zero and data returns before it touches the grid.
 */
#include "desktop/grid_model.h"

#include "desktop/qt_values.h"
#include "platform/ui/grid.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace desktop {

namespace {

// A number as a cell shows one: digits with an optional sign and the Italian separators.
bool looksNumeric(std::string_view text) {
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
    // A sign or separators alone are not a number. Where the separators stand is not checked:
    // "1.234,50" and "1,2,3" both pass, "12/05" does not.
    bool digit = false;
    for (char c : text) {
        if (c >= '0' && c <= '9') digit = true;
        else if (c != '.' && c != ',') return false;
    }
    return digit;
}

// The grid's default alignment puts numbers on the right and anything else on the left.
Qt::Alignment alignmentOf(int gridAlign, std::string_view text) {
    switch (gridAlign) {
    case ui::Grid::LeftTop: return Qt::AlignLeft | Qt::AlignTop;
    case ui::Grid::LeftCenter: return Qt::AlignLeft | Qt::AlignVCenter;
    case ui::Grid::LeftBottom: return Qt::AlignLeft | Qt::AlignBottom;
    case ui::Grid::CenterTop: return Qt::AlignHCenter | Qt::AlignTop;
    case ui::Grid::CenterCenter: return Qt::AlignCenter;
    case ui::Grid::CenterBottom: return Qt::AlignHCenter | Qt::AlignBottom;
    case ui::Grid::RightTop: return Qt::AlignRight | Qt::AlignTop;
    case ui::Grid::RightCenter: return Qt::AlignRight | Qt::AlignVCenter;
    case ui::Grid::RightBottom: return Qt::AlignRight | Qt::AlignBottom;
    case ui::Grid::General:
        return (looksNumeric(text) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

}  // namespace

GridModel::GridModel(const ui::Grid& grid, Rows rows, QObject* parent)
    : QAbstractTableModel(parent), grid_(grid), which_(rows), rows_(shownRows()), cols_(grid.cols()) {}

int GridModel::shownRows() const {
    // The smaller count keeps row numbers inside the grid: 2 fixed rows in a grid of 1 give 1.
    return which_ == Rows::All ? grid_.rows() : std::min(grid_.fixedRows(), grid_.rows());
}

int GridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }
int GridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : cols_; }

QVariant GridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || detached_) return {};
    const int row = index.row();
    const int col = index.column();
    const bool fixed = row < grid_.fixedRows() || col < grid_.fixedCols();
    switch (role) {
    case Qt::DisplayRole: {
        // A text stored padded to its field's width is shown without the blanks after it.
        std::string text = grid_.textMatrix(row, col);
        // For a text all of blanks the search gives npos, and npos + 1 wraps to 0, so the whole
        // text goes.
        text.erase(text.find_last_not_of(' ') + 1);
        return toQString(text);
    }
    case Qt::BackgroundRole:
    case Qt::ForegroundRole:
    case GreyedBackgroundRole:
    case GreyedForegroundRole: {
        // A heading cell explicitly given the grid's own back colour cannot be told from one
        // without a colour, and turns grey too.
        ui::Color back = grid_.cellBackColorAt(row, col);
        // Heading cells without a colour of their own keep the grey of headings.
        if (fixed && back == grid_.backColor()) back = ui::colors::face;
        const bool greyed = role == GreyedBackgroundRole || role == GreyedForegroundRole;
        const DrawnColours drawn = drawnColours(grid_.cellForeColorAt(row, col), back, !greyed);
        return role == Qt::BackgroundRole || role == GreyedBackgroundRole ? drawn.face : drawn.text;
    }
    case Qt::TextAlignmentRole:
        // Fixed cells are centred whatever their column's alignment. The text goes in with its
        // padding, which looksNumeric strips itself.
        return QVariant::fromValue(fixed ? Qt::Alignment(Qt::AlignCenter)
                                         : alignmentOf(grid_.colAlignment(col), grid_.textMatrix(row, col)));
    default: return {};
    }
}

void GridModel::cellsChanged() {
    if (detached_) return;
    if (rows_ != shownRows() || cols_ != grid_.cols()) {
        // Qt needs the reset opened before the counts change, as views may still hold indexes of
        // the old shape.
        beginResetModel();
        rows_ = shownRows();
        cols_ = grid_.cols();
        endResetModel();
        return;
    }
    // With no rows or columns there is no last cell to name.
    if (rows_ > 0 && cols_ > 0) Q_EMIT dataChanged(index(0, 0), index(rows_ - 1, cols_ - 1));
}

void GridModel::detach() {
    // The reset makes attached views drop their indexes and ask for the counts again, which are
    // now zero.
    beginResetModel();
    detached_ = true;
    rows_ = 0;
    cols_ = 0;
    endResetModel();
}

}  // namespace desktop
