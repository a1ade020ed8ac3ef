/*
 * Keeps the cells in one row-by-row vector of references into texts_, with an optional vector of
 * colours laid out the same way. Changes of shape all go through resize, which keeps these vectors
 * and the per-row and per-column ones in step with rows_ and cols_. Setters refuse arguments out
 * of range by returning without effect, and notify tells of changes to the contents or the current
 * cell. Key presses and clicks change row_ and col_ here, but only a click fires onClick.
 */
#include "platform/ui/grid.h"

#include <algorithm>
#include <sstream>

namespace ui {

namespace {
// A grid holds what a form shows; more cells than this is a mistake, not a list.
constexpr long kMaxCells = 2'000'000;
constexpr int kDefaultColWidth = 960;
constexpr int kDefaultRowHeight = 240;
}  // namespace

Grid::Grid(Form& form, std::string name) : Control(form, std::move(name), ControlKind::Grid) {
    setBackColor(colors::white);
    resize(rows_, cols_);
}

void Grid::resize(int rows, int cols) {
    const std::size_t count = static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols);
    // False during construction, when cells_ is still empty though rows_ and cols_ are already 2;
    // the early return must not be taken then.
    const bool whole = cells_.size() == static_cast<std::size_t>(rows_) * static_cast<std::size_t>(cols_);
    if (rows == rows_ && cols == cols_ && whole) return;
    if (cols == cols_ && whole) {
        // Cells lie row by row: rows come and go at the end, the others stay where they are.
        for (std::size_t i = count; i < cells_.size(); ++i) texts_.set(cells_[i], {});
        cells_.resize(count);
        if (!colors_.empty()) colors_.resize(count);
    } else {
        // A new column count changes the index of nearly every cell, so the kept ones are copied
        // over: from 3 to 4 columns, cell (1, 0) goes from index 3 to 4. The references move as
        // they are; only cells cut off give up their texts.
        decltype(cells_) cells(count);
        std::vector<CellColors> colors(colors_.empty() ? 0 : count);
        for (int r = 0; r < rows_; ++r)
            for (int c = 0; c < cols_; ++c) {
                const auto from = static_cast<std::size_t>(r * cols_ + c);
                if (from >= cells_.size()) continue;
                if (r >= rows || c >= cols) {
                    texts_.set(cells_[from], {});
                    continue;
                }
                const auto to = static_cast<std::size_t>(r * cols + c);
                cells[to] = cells_[from];
                if (from < colors_.size()) colors[to] = colors_[from];
            }
        cells_ = std::move(cells);
        colors_ = std::move(colors);
    }
    rows_ = rows;
    cols_ = cols;
    // The marker -1 means no size of its own; colWidth and rowHeight turn it into the default.
    colWidths_.resize(static_cast<std::size_t>(cols), -1);
    colAligns_.resize(static_cast<std::size_t>(cols), General);
    rowHeights_.resize(static_cast<std::size_t>(rows), -1);
    // After a shrink the current cell falls back to the last row or column left.
    if (row_ >= rows_) row_ = std::max(rows_ - 1, 0);
    if (col_ >= cols_) col_ = std::max(cols_ - 1, 0);
    notify(Property::Cells);
}

void Grid::setRows(int n) {
    // The fixed rows must all remain, and at least one row; with 10 columns the cell limit allows
    // 200,000 rows.
    if (n < fixedRows_ || n < 1 || static_cast<long>(n) * cols_ > kMaxCells) return;
    resize(n, cols_);
}

void Grid::setCols(int n) {
    if (n < fixedCols_ || n < 1 || static_cast<long>(n) * rows_ > kMaxCells) return;
    resize(rows_, n);
}

void Grid::setFixedRows(int n) {
    if (n < 0 || n > rows_) return;
    fixedRows_ = n;
    notify(Property::Cells);
}

void Grid::setFixedCols(int n) {
    if (n < 0 || n > cols_) return;
    fixedCols_ = n;
    notify(Property::Cells);
}

Grid::Cell* Grid::cell(int row, int col) {
    return inside(row, col) ? &cells_[static_cast<std::size_t>(row * cols_ + col)] : nullptr;
}

const Grid::Cell* Grid::cell(int row, int col) const {
    return inside(row, col) ? &cells_[static_cast<std::size_t>(row * cols_ + col)] : nullptr;
}

const Grid::CellColors* Grid::colorsAt(int row, int col) const {
    const auto index = static_cast<std::size_t>(row * cols_ + col);
    // colors_ is empty until some cell is coloured, so the index is checked against its size too.
    return inside(row, col) && index < colors_.size() ? &colors_[index] : nullptr;
}

Grid::CellColors* Grid::colorsToSet(int row, int col) {
    if (!inside(row, col)) return nullptr;
    // The first colour set makes one entry for each cell; later calls find the size already right
    // and change nothing.
    colors_.resize(cells_.size());
    return &colors_[static_cast<std::size_t>(row * cols_ + col)];
}

std::string Grid::textMatrix(int row, int col) const {
    const Cell* c = cell(row, col);
    return c ? std::string(texts_.get(*c)) : std::string();
}

void Grid::setTextMatrix(int row, int col, std::string text) {
    // Nothing is notified when the cell is outside the grid or set returns false.
    if (Cell* c = cell(row, col); c && texts_.set(*c, text)) {
        texts_.compactIfWasteful(cells_);
        notify(Property::Cells);
    }
}

void Grid::clear() {
    texts_.clear();
    // The references must go along with the texts they referred to. Colours, sizes and the current
    // cell stay.
    for (Cell& c : cells_) c = Cell{};
    notify(Property::Cells);
}

void Grid::addItem(const std::string& tabbedText, int index) {
    if (index == -1) index = rows_;
    if (index < 0 || index > rows_ || static_cast<long>(rows_ + 1) * cols_ > kMaxCells) return;
    resize(rows_ + 1, cols_);
    // Works upward from the new last row so that each row is copied before it is overwritten: an
    // insert at 1 into 4 rows copies 3 to 4, 2 to 3, then 1 to 2.
    for (int r = rows_ - 1; r > index; --r)
        for (int c = 0; c < cols_; ++c) {
            *cell(r, c) = *cell(r - 1, c);
            if (!colors_.empty()) *colorsToSet(r, c) = *colorsAt(r - 1, c);
        }
    std::istringstream parts(tabbedText);
    std::string part;
    for (int c = 0; c < cols_; ++c) {
        *cell(index, c) = Cell{};   // its text is the next row's now
        if (!colors_.empty()) *colorsToSet(index, c) = CellColors{};
        // Missing fields leave their cells empty and surplus ones are ignored: "a", tab, "b" in a
        // grid of 3 columns fills columns 0 and 1.
        if (std::getline(parts, part, '\t')) texts_.set(*cell(index, c), part);
    }
    notify(Property::Cells);
}

void Grid::removeItem(int row) {
    // Fixed rows cannot be removed, nor the only row of a grid without fixed rows.
    if (row < fixedRows_ || row >= rows_ || rows_ - 1 < std::max(fixedRows_, 1)) return;
    // The texts are dropped first, while the row's references still exist; the shift below
    // overwrites them.
    for (int c = 0; c < cols_; ++c) texts_.set(*cell(row, c), {});
    for (int r = row; r + 1 < rows_; ++r)
        for (int c = 0; c < cols_; ++c) {
            *cell(r, c) = *cell(r + 1, c);
            if (!colors_.empty()) *colorsToSet(r, c) = *colorsAt(r + 1, c);
        }
    // The last row's texts are the row above's now: it goes without dropping them.
    for (int c = 0; c < cols_; ++c) *cell(rows_ - 1, c) = Cell{};
    // The heights below move up with their rows. The added -1 keeps the vector at rows_ entries
    // until resize cuts the last one off.
    rowHeights_.erase(rowHeights_.begin() + row);
    rowHeights_.push_back(-1);
    resize(rows_ - 1, cols_);
}

void Grid::setRow(int r) {
    // A fixed row is accepted here, unlike with the arrow keys. Setting the same row again
    // notifies nobody.
    if (r < 0 || r >= rows_ || r == row_) return;
    row_ = r;
    notify(Property::Selection);
}

void Grid::setCol(int c) {
    if (c < 0 || c >= cols_ || c == col_) return;
    col_ = c;
    notify(Property::Selection);
}

int Grid::colWidth(int col) const {
    if (col < 0 || col >= cols_) return 0;
    const int w = colWidths_[static_cast<std::size_t>(col)];
    return w < 0 ? kDefaultColWidth : w;
}

void Grid::setColWidth(int col, int twips) {
    // Zero is a width of its own; negative values are refused, as they would read back as the
    // default.
    if (col < 0 || col >= cols_ || twips < 0) return;
    colWidths_[static_cast<std::size_t>(col)] = twips;
    notify(Property::Cells);
}

int Grid::rowHeight(int row) const {
    if (row < 0 || row >= rows_) return 0;
    const int h = rowHeights_[static_cast<std::size_t>(row)];
    return h < 0 ? kDefaultRowHeight : h;
}

void Grid::setRowHeight(int row, int twips) {
    if (row < 0 || row >= rows_ || twips < 0) return;
    rowHeights_[static_cast<std::size_t>(row)] = twips;
    notify(Property::Cells);
}

bool Grid::hasOwnRowHeights() const {
    return std::any_of(rowHeights_.begin(), rowHeights_.end(), [](int h) { return h >= 0; });
}

int Grid::colAlignment(int col) const {
    return col >= 0 && col < cols_ ? colAligns_[static_cast<std::size_t>(col)] : General;
}

void Grid::setColAlignment(int col, int align) {
    if (col < 0 || col >= cols_ || align < LeftTop || align > General) return;
    colAligns_[static_cast<std::size_t>(col)] = align;
    notify(Property::Cells);
}

void Grid::setCellBackColor(Color c) {
    if (CellColors* colors = colorsToSet(row_, col_)) {
        colors->back = c;
        notify(Property::Cells);
    }
}

void Grid::setCellForeColor(Color c) {
    if (CellColors* colors = colorsToSet(row_, col_)) {
        colors->fore = c;
        notify(Property::Cells);
    }
}

Color Grid::cellBackColorAt(int row, int col) const {
    const CellColors* c = colorsAt(row, col);
    // A cell without a colour follows the grid's own colour at the time of the call, so a later
    // setBackColor shows in it.
    return c && c->back ? *c->back : backColor();
}

Color Grid::cellForeColorAt(int row, int col) const {
    const CellColors* c = colorsAt(row, col);
    return c && c->fore ? *c->fore : foreColor();
}

int Grid::rowsPerPage() const {
    int visible = height();
    for (int r = 0; r < fixedRows_; ++r) visible -= rowHeight(r);
    // The current row's height stands for all rows: a height of 2640 less one fixed row of 240
    // leaves 2400, or 10 rows of 240. The inner max prevents a division by zero for a row of
    // height 0; the outer one makes a page move at least one row.
    return std::max(1, visible / std::max(1, rowHeight(row_)));
}

bool Grid::keyDownDefault(const Key& key) {
    // This also guarantees that std::clamp below gets a lower bound no greater than its upper one,
    // which it requires.
    if (fixedRows_ >= rows_ || fixedCols_ >= cols_) return false;   // no cell can be current
    const bool ctrl = (key.shiftState & shift::Ctrl) != 0;
    int r = row_, c = col_;
    switch (key.code) {
    case keys::Up: --r; break;
    case keys::Down: ++r; break;
    case keys::Left: --c; break;
    case keys::Right: ++c; break;
    case keys::PageUp: r -= rowsPerPage(); break;
    case keys::PageDown: r += rowsPerPage(); break;
    case keys::Home:
        c = fixedCols_;
        if (ctrl) r = fixedRows_;
        break;
    case keys::End:
        c = cols_ - 1;
        if (ctrl) r = rows_ - 1;
        break;
    default: return false;
    }
    // The moves above may overshoot: Page Down by 10 from row 95 of 100 gives 105, brought back to
    // 99. A current cell among the fixed ones is brought out of them too.
    r = std::clamp(r, fixedRows_, rows_ - 1);
    c = std::clamp(c, fixedCols_, cols_ - 1);
    if (r != row_ || c != col_) {
        row_ = r;
        col_ = c;
        notify(Property::Selection);
    }
    // The key counts as handled even when the current cell was at the edge and did not move.
    return true;
}

bool Grid::clickCell(int row, int col) {
    if (!inside(row, col)) return false;
    // Recorded before the test for fixed cells, so the mouse cell can differ from the current cell
    // after a click on a heading.
    mouseRow_ = row;
    mouseCol_ = col;
    if (isFixed(row, col)) return true;
    // The current cell is set before onClick fires, so that the handler reads the clicked row and
    // column.
    row_ = row;
    col_ = col;
    notify(Property::Selection);
    fire(onClick);
    return true;
}

}  // namespace ui
