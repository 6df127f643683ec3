/*
 * Paints a dialog in terminal cells from the state the dialog holds at the moment of drawing, and
 * keeps the focus and list position between draws. Draw finds the frame's corner from the current
 * COLS and LINES, paints the frame and caption, then lays the visible controls inside by kind. The
 * focus is an index into dialog.Controls(), and the same index asks the layout for a control's
 * cells, so both must keep one order. Key handling moves only the focus and the list selection;
 * the scroll position follows when the list is next drawn.
 */
#include "ui/toolkit/terminal/TerminalWindow.h"

#include <curses.h>

#include <algorithm>
#include <string>

#include "ui/toolkit/terminal/CellDrawing.h"
#include "ui/toolkit/terminal/TextCells.h"

namespace tovrel {

namespace {

constexpr std::string_view kCloseBoxMark = "[F4:閉じる]";
constexpr std::string_view kSystemMenuMark = "[F2:メニュー]";

// Visibility is read from the live state, so a control hidden later drops out of the focus order
// without the window being told.
bool CanTakeFocus(const ControlState& control) {
    return control.visible && (control.source->kind == ControlKind::kPushButton ||
                               control.source->kind == ControlKind::kListView);
}

}  // namespace

// The first control that can take the focus is kept as a fallback, and the search goes on until
// the default button replaces it. A hidden default button is passed over, so the fallback then
// stays.
CTerminalWindow::CTerminalWindow(const CDialog& dialog) : layout_(*dialog.Template()) {
    const std::span<const ControlState> controls = dialog.Controls();
    const int defaultId = dialog.DefaultButtonId();
    for (size_t i = 0; i < controls.size(); ++i) {
        if (!CanTakeFocus(controls[i])) continue;
        if (focus_ < 0) focus_ = static_cast<int>(i);
        if (controls[i].id == defaultId && controls[i].source->kind == ControlKind::kPushButton) {
            focus_ = static_cast<int>(i);
            break;
        }
    }
}

// The 2 is the frame's left and right border: 40 client columns on an 80-column screen start at
// (80 - 42) / 2 = 19. A dialog wider than the screen starts at column 0 instead of a negative one.
int CTerminalWindow::FrameColumn(int columns) const {
    return std::max(0, (columns - (layout_.ClientColumns() + 2)) / 2);
}

int CTerminalWindow::FrameRow(int lines) const {
    return std::max(0, (lines - (layout_.ClientRows() + 2)) / 2);
}

// The stored index is checked again at each call, since the control may have been hidden after it
// got the focus. The index itself is left alone, so MoveFocus still continues from that place. The
// pointer refers to the dialog's own control state.
const ControlState* CTerminalWindow::FocusedControl(const CDialog& dialog) const {
    const std::span<const ControlState> controls = dialog.Controls();
    if (focus_ < 0 || static_cast<size_t>(focus_) >= controls.size()) return nullptr;
    return CanTakeFocus(controls[static_cast<size_t>(focus_)])
               ? &controls[static_cast<size_t>(focus_)]
               : nullptr;
}

void CTerminalWindow::MoveFocus(const CDialog& dialog, int step) {
    const std::span<const ControlState> controls = dialog.Controls();
    const int count = static_cast<int>(controls.size());
    for (int k = 1; k <= count; ++k) {
        // The second addition and remainder bring a negative result back into range: with 4
        // controls, focus 0 and step -1, -1 % 4 is -1, which becomes 3. A focus of -1 counts as 0.
        // The last k comes back to the starting control, so a lone candidate keeps the focus, and
        // with no candidate nothing changes.
        const int candidate = ((std::max(focus_, 0) + step * k) % count + count) % count;
        if (CanTakeFocus(controls[static_cast<size_t>(candidate)])) {
            focus_ = candidate;
            return;
        }
    }
}

bool CTerminalWindow::MoveListSelection(const CDialog& dialog, int rows) {
    const ControlState* focused = FocusedControl(dialog);
    if (focused == nullptr || focused->source->kind != ControlKind::kListView) return false;
    const int count = static_cast<int>(focused->rows.size());
    // The inner max keeps the upper bound at 0 for an empty list, as std::clamp needs a lower
    // bound no greater than the upper one. A page or Home/End move can therefore pass a large
    // step.
    listSelected_ = std::clamp(listSelected_ + rows, 0, std::max(0, count - 1));
    return true;
}

void CTerminalWindow::Draw(const CDialog& dialog) {
    const int left = FrameColumn(COLS);
    const int top = FrameRow(LINES);
    DrawFrame(dialog, left, top);
    const std::span<const ControlState> controls = dialog.Controls();
    for (size_t i = 0; i < controls.size(); ++i) {
        if (!controls[i].visible) continue;
        // The added 1s step over the frame's border, so the drawing methods get the client area's
        // corner and can add a control's cells to it directly.
        DrawControl(controls[i], layout_.Control(i), layout_.LeftRoom(i),
                    static_cast<int>(i) == focus_, left + 1, top + 1);
    }
}

void CTerminalWindow::DrawFrame(const CDialog& dialog, int left, int top) const {
    const int width = layout_.ClientColumns() + 2;
    const int height = layout_.ClientRows() + 2;
    // The area is blanked before the box and the controls go in, so that nothing of a dialog drawn
    // earlier shows through.
    FillCells(top, left, width, height);
    DrawBox(top, left, width, height);
    int captionColumn = left + 2;
    if (!dialog.SystemMenuItems().empty()) {
        PutCells(top, captionColumn, kSystemMenuMark, width - 4);
        // The mark is measured in cells, not bytes: its four katakana take two cells each, which
        // makes 13, and one more is left free before the caption.
        captionColumn += CellWidth(DecodeUtf8(kSystemMenuMark)) + 1;
    }
    const std::u32string closeMark = DecodeUtf8(kCloseBoxMark);
    const bool closeBox = dialog.Template()->Has(kDialogCloseBox);
    const int closeWidth = closeBox ? CellWidth(closeMark) : 0;
    // The caption gets what lies between its start and the close mark, less one free cell. With
    // left 19, width 42, an 11-cell close mark and the caption at 21, the room is 19 + 42 - 2 - 11
    // - 21 - 1 = 26 cells, columns 21 to 46, and the mark starts at 48.
    const int captionRoom = left + width - 2 - closeWidth - captionColumn - 1;
    PutCells(top, captionColumn, DecodeUtf8(" " + dialog.Caption() + " "), captionRoom, kCellBold);
    if (closeBox) PutCells(top, left + width - 2 - closeWidth, closeMark, closeWidth);
}

void CTerminalWindow::DrawControl(const ControlState& control, const CellRect& cells, int leftRoom,
                                  bool focused, int left, int top) {
    switch (control.source->kind) {
        case ControlKind::kStaticText:
            if (cells.height == 1) {
                DrawLabel(control.text, cells, leftRoom, left, top);
            } else {
                // Static text of several rows wraps unless its style forbids it, while an edit
                // wraps only when it is multi-line.
                DrawText(control.text, cells, !HasStyle(*control.source, kControlNoWordWrap), left,
                         top);
            }
            break;
        case ControlKind::kEdit:
            DrawText(control.text, cells, HasStyle(*control.source, kControlMultiLine), left, top);
            break;
        case ControlKind::kPushButton:
            DrawButton(control, cells, focused, left, top);
            break;
        case ControlKind::kListView:
            DrawList(control, cells, focused, left, top);
            break;
        case ControlKind::kProgressBar:
            DrawProgress(control, cells, left, top);
            break;
        case ControlKind::kIcon:
            PutCells(top + cells.row, left + cells.column, "[T]", cells.width, kCellBold);
            break;
    }
}

void CTerminalWindow::DrawText(std::string_view text, const CellRect& cells, bool wrap, int left,
                               int top) const {
    const std::vector<CellLine> lines = LayOutText(text, cells.width, wrap);
    // Lines beyond the control's height are dropped, so long text can't run into the controls
    // below.
    for (size_t i = 0; i < lines.size() && static_cast<int>(i) < cells.height; ++i) {
        PutCells(top + cells.row + static_cast<int>(i), left + cells.column, lines[i].text,
                 cells.width);
    }
}

// A one-line label: moved left into the free cells beside it when its text is wider than
// its cells, so that it stays whole.
void CTerminalWindow::DrawLabel(std::string_view text, const CellRect& cells, int leftRoom,
                                int left, int top) const {
    const std::u32string line = DecodeUtf8(text);
    // Text of 14 cells in a 10-cell label with 3 free cells on the left moves by 3 and gets 13
    // cells; text that fits doesn't move.
    const int shift = std::clamp(CellWidth(line) - cells.width, 0, leftRoom);
    PutCells(top + cells.row, left + cells.column - shift, line, cells.width + shift);
}

void CTerminalWindow::DrawButton(const ControlState& control, const CellRect& cells, bool focused,
                                 int left, int top) const {
    const std::u32string label = DecodeUtf8(control.text);
    // Both pairs of brackets have the same width, so the label stays in place when the focus comes
    // or goes, and the focus shows even without reverse video.
    std::u32string face = (focused ? U"[>" : U"[ ") + label + (focused ? U"<]" : U" ]");
    const int width = CellWidth(face);
    const int column = left + cells.column + std::max(0, (cells.width - width) / 2);
    const int row = top + cells.row + (cells.height - 1) / 2;
    unsigned attributes = focused ? kCellReverse : kCellPlain;
    if (HasStyle(*control.source, kControlDefaultButton)) attributes |= kCellBold;
    // A face wider than the button's cells starts at the button's left edge and is given its full
    // width, so the label isn't cut.
    PutCells(row, column, face, std::max(cells.width, width), attributes);
}

void CTerminalWindow::DrawList(const ControlState& control, const CellRect& cells, bool focused,
                               int left, int top) {
    int column = left + cells.column;
    int row = top + cells.row;
    int width = cells.width;
    int height = cells.height;
    if (HasStyle(*control.source, kControlBorder) && width > 2 && height > 2) {
        DrawBox(row, column, width, height);
        // The border takes one cell on each side; from here on the position and size describe the
        // inside of the box.
        ++column, ++row, width -= 2, height -= 2;
    }
    if (!control.columns.empty()) {
        PutCells(row, column, control.columns.front().heading, width, kCellUnderline);
        ++row, --height;
    }
    const int count = static_cast<int>(control.rows.size());
    // The dialog may have replaced its rows since the last move, so the selection is clamped
    // again: with 3 rows left, a selection of 4 becomes 2.
    listSelected_ = std::clamp(listSelected_, 0, std::max(0, count - 1));
    // Scrolls just far enough to show the selection: with 5 visible rows, selection 7 and top 0,
    // the lower bound 7 - 5 + 1 makes the top 3. A selection above the top pulls the top up to
    // itself.
    listTop_ = std::clamp(listTop_, std::max(0, listSelected_ - height + 1), listSelected_);
    for (int r = 0; r < height && listTop_ + r < count; ++r) {
        const int index = listTop_ + r;
        const bool selected = index == listSelected_ && focused;
        const unsigned attributes = selected ? kCellReverse : kCellPlain;
        // The selected row is also marked on the frame, for terminals without reverse video.
        if (selected && column > 0) PutMark(row + r, column - 1, '>');
        // The whole row is filled first so that the highlight spans the list's width and not only
        // the text.
        if (attributes != kCellPlain) FillCells(row + r, column, width, 1, attributes);
        PutCells(row + r, column, control.rows[static_cast<size_t>(index)], width, attributes);
    }
    // Marks on the right edge tell that rows lie above or below what is shown.
    if (listTop_ > 0) PutMark(row, column + width - 1, '^');
    if (listTop_ + height < count) PutMark(row + height - 1, column + width - 1, 'v');
}

void CTerminalWindow::DrawProgress(const ControlState& control, const CellRect& cells, int left,
                                   int top) const {
    const int inner = cells.width - 2;
    if (inner <= 0) return;
    // A range of zero or less counts as 1, which avoids a division by zero.
    const int span = std::max(1, control.rangeMax - control.rangeMin);
    // Multiplying before dividing keeps the integer result from falling to 0: position 50 of 0 to
    // 100 in 20 inner cells gives 20 * 50 / 100 = 10 marks.
    const int filled = inner * (control.position - control.rangeMin) / span;
    const int row = top + cells.row + (cells.height - 1) / 2;
    const std::string bar = "[" + std::string(static_cast<size_t>(filled), '#') +
                            std::string(static_cast<size_t>(inner - filled), '.') + "]";
    PutCells(row, left + cells.column, bar, cells.width);
}

}  // namespace tovrel
