#pragma once
// A grid of text cells: Rows by Cols, the first FixedRows rows and FixedCols columns fixed
// (headings). It keeps the cell texts, column widths, row heights, column alignments, cell
// colours and the current cell (Row, Col). A person's click on a cell that is not fixed makes
// it the current cell, then Click runs. A click on a fixed cell or beside the cells runs no
// Click: the current cell would still be one clicked earlier, and a handler reading it would
// act on a row nobody clicked now. The arrow keys, Page Up and Page Down, Home and End
// (with Ctrl: the first and the last cell) move the current cell among the cells that are not
// fixed, without a Click. Out-of-range indexes are ignored; reads give "".
#include "core/large_buffer.h"
#include "platform/ui/cell_texts.h"
#include "platform/ui/control.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

class Grid : public Control {
public:
    // Column alignments, as the grid numbers them.
    enum Align { LeftTop = 0, LeftCenter = 1, LeftBottom = 2, CenterTop = 3, CenterCenter = 4,
                 CenterBottom = 5, RightTop = 6, RightCenter = 7, RightBottom = 8, General = 9 };

    Grid(Form& form, std::string name);

    int rows() const { return rows_; }
    int cols() const { return cols_; }
    void setRows(int n);   // keeps the cells that remain
    void setCols(int n);
    int fixedRows() const { return fixedRows_; }
    int fixedCols() const { return fixedCols_; }
    bool isFixed(int row, int col) const { return row < fixedRows_ || col < fixedCols_; }
    void setFixedRows(int n);
    void setFixedCols(int n);

    std::string textMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, std::string text);
    // Each cell of rows firstRow to lastRow and columns firstCol to lastCol (those in the grid)
    // takes the text textOf(row, col), as setTextMatrix would give it; the change is told once,
    // however many cells it sets (a list of thousands of rows is one repaint, not thousands).
    template <class TextOf>
    void setTextMatrices(int firstRow, int lastRow, int firstCol, int lastCol, TextOf&& textOf);
    // The same for cells set as they come: `fill` is handed set(row, col, text), which sets a cell
    // as setTextMatrix would (one outside the grid is ignored); the change is told once, after.
    template <class Fill>
    void fillCells(Fill&& fill);
    // The current cell's text.
    std::string text() const { return textMatrix(row_, col_); }
    void setText(std::string text) { setTextMatrix(row_, col_, std::move(text)); }
    void clear();   // every cell's text

    // Adds a row with the cells' texts separated by tab characters, at the end or at `index`.
    void addItem(const std::string& tabbedText, int index = -1);
    void removeItem(int row);

    int row() const { return row_; }
    int col() const { return col_; }
    void setRow(int r);
    void setCol(int c);
    // The cell under the pointer at the last click.
    int mouseRow() const { return mouseRow_; }
    int mouseCol() const { return mouseCol_; }

    int colWidth(int col) const;
    void setColWidth(int col, int twips);
    int rowHeight(int row) const;
    void setRowHeight(int row, int twips);
    // Whether any row was given a height of its own; if none was, every row has the default one.
    bool hasOwnRowHeights() const;
    int colAlignment(int col) const;
    void setColAlignment(int col, int align);

    // Colours of the current cell, as the program sets them; and of any cell, for a renderer.
    Color cellBackColor() const { return cellBackColorAt(row_, col_); }
    void setCellBackColor(Color c);
    Color cellForeColor() const { return cellForeColorAt(row_, col_); }
    void setCellForeColor(Color c);
    Color cellBackColorAt(int row, int col) const;
    Color cellForeColorAt(int row, int col) const;

    // --- user actions ---
    // Returns false for a cell outside the grid.
    bool clickCell(int row, int col);
    void clickDefault() override {}
    bool keyDownDefault(const Key& key) override;

private:
    using Cell = CellTexts::Ref;
    struct CellColors {
        std::optional<Color> back;
        std::optional<Color> fore;
    };
    bool inside(int row, int col) const { return row >= 0 && row < rows_ && col >= 0 && col < cols_; }
    Cell* cell(int row, int col);
    const Cell* cell(int row, int col) const;
    // The colours a form gave the cell, or none.
    const CellColors* colorsAt(int row, int col) const;
    CellColors* colorsToSet(int row, int col);
    void resize(int rows, int cols);
    // How many rows Page Up and Page Down move: those that fit below the fixed rows.
    int rowsPerPage() const;

    int rows_ = 2, cols_ = 2, fixedRows_ = 1, fixedCols_ = 1;
    int row_ = 1, col_ = 1;
    int mouseRow_ = 0, mouseCol_ = 0;
    // Row by row; a list of thousands of rows takes megabytes, filled at once.
    std::vector<Cell, core::LargeBufferAllocator<Cell>> cells_;
    CellTexts texts_;
    std::vector<CellColors> colors_;   // one a cell once any has a colour; none before
    std::vector<int> colWidths_;
    std::vector<int> rowHeights_;
    std::vector<int> colAligns_;
};

template <class Fill>
void Grid::fillCells(Fill&& fill) {
    bool changed = false;
    fill([this, &changed](int row, int col, std::string_view text) {
        if (Cell* c = cell(row, col); c && texts_.set(*c, text)) changed = true;
    });
    if (!changed) return;
    texts_.compactIfWasteful(cells_);
    notify(Property::Cells);
}

template <class TextOf>
void Grid::setTextMatrices(int firstRow, int lastRow, int firstCol, int lastCol, TextOf&& textOf) {
    firstRow = std::max(firstRow, 0);
    lastRow = std::min(lastRow, rows_ - 1);
    firstCol = std::max(firstCol, 0);
    lastCol = std::min(lastCol, cols_ - 1);
    fillCells([&](const auto& set) {
        for (int row = firstRow; row <= lastRow; ++row)
            for (int col = firstCol; col <= lastCol; ++col) set(row, col, textOf(row, col));
    });
}

}  // namespace ui
