/*
 * Turns drawing requests measured in cells into curses calls on the standard screen. Both text
 * versions end in the UTF-32 one, which cuts the text by display width, and attributes are
 * switched on just around a call's own output. Nothing here calls refresh, so the caller must do
 * so before the drawing shows.
 */
#include "ui/toolkit/terminal/CellDrawing.h"

#include <curses.h>

#include <string>

#include "ui/toolkit/terminal/TextCells.h"

namespace tovrel {

namespace {

attr_t ToCurses(unsigned attributes) {
    attr_t result = A_NORMAL;
    if ((attributes & kCellBold) != 0) result |= A_BOLD;
    if ((attributes & kCellReverse) != 0) result |= A_REVERSE;
    if ((attributes & kCellUnderline) != 0) result |= A_UNDERLINE;
    return result;
}

}  // namespace

void PutCells(int row, int column, std::u32string_view text, int width, unsigned attributes) {
    std::wstring wide;
    int used = 0;
    for (char32_t c : text) {
        const int cells = CellWidth(c);
        // A character is never split: with width 5 and three characters of 2 cells, two are
        // written and the fifth cell keeps what it had.
        if (used + cells > width) break;
        wide.push_back(static_cast<wchar_t>(c));
        used += cells;
    }
    attron(ToCurses(attributes));
    mvaddnwstr(row, column, wide.c_str(), static_cast<int>(wide.size()));
    attroff(ToCurses(attributes));
}

void PutCells(int row, int column, std::string_view text, int width, unsigned attributes) {
    PutCells(row, column, DecodeUtf8(text), width, attributes);
}

void FillCells(int row, int column, int width, int height, unsigned attributes) {
    attron(ToCurses(attributes));
    for (int r = 0; r < height; ++r) mvhline(row + r, column, ' ', width);
    attroff(ToCurses(attributes));
}

// Needs at least 2 × 2 cells. The corners take one cell at each end, so a width of 10 puts 8 cells
// of line between columns 0 and 9.
void DrawBox(int row, int column, int width, int height) {
    mvaddch(row, column, ACS_ULCORNER);
    mvhline(row, column + 1, ACS_HLINE, width - 2);
    mvaddch(row, column + width - 1, ACS_URCORNER);
    mvvline(row + 1, column, ACS_VLINE, height - 2);
    mvvline(row + 1, column + width - 1, ACS_VLINE, height - 2);
    mvaddch(row + height - 1, column, ACS_LLCORNER);
    mvhline(row + height - 1, column + 1, ACS_HLINE, width - 2);
    mvaddch(row + height - 1, column + width - 1, ACS_LRCORNER);
}

void PutMark(int row, int column, char mark) {
    mvaddch(row, column, static_cast<chtype>(mark));
}

}  // namespace tovrel
