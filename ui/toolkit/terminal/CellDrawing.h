#pragma once
// Drawing on the terminal's screen in cells: text measured by its display width, blank areas
// and frames. Positions outside the screen are cut off.

#include <string_view>

namespace tovrel {

// Attributes of drawn text.
enum CellAttribute : unsigned {
    kCellPlain = 0,
    kCellBold = 1u << 0,
    kCellReverse = 1u << 1,
    kCellUnderline = 1u << 2,
};

// Writes `text` at (row, column), as much of it as fits in `width` cells.
void PutCells(int row, int column, std::u32string_view text, int width,
              unsigned attributes = kCellPlain);
// The same for UTF-8 text.
void PutCells(int row, int column, std::string_view text, int width,
              unsigned attributes = kCellPlain);

// Blanks `height` rows of `width` cells from (row, column); with kCellReverse they are marked.
void FillCells(int row, int column, int width, int height, unsigned attributes = kCellPlain);

// A line frame whose corners are (row, column) and (row + height - 1, column + width - 1).
void DrawBox(int row, int column, int width, int height);

// One character at (row, column).
void PutMark(int row, int column, char mark);

}  // namespace tovrel
