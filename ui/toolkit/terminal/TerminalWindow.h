#pragma once
// The terminal backend's side of one dialog window: where it stands in cells, which control
// has the focus, and the list's scroll position and selection; and how it is drawn.

#include <string_view>

#include "ui/toolkit/Dialog.h"
#include "ui/toolkit/terminal/CellLayout.h"

namespace tovrel {

class CTerminalWindow : public CBackendWindow {
  public:
    // The focus starts on the default button (else the first button or list).
    explicit CTerminalWindow(const CDialog& dialog);

    // Draws `dialog` centred on the screen, over what is there.
    void Draw(const CDialog& dialog);

    // The control with the focus, or null when none can take it.
    const ControlState* FocusedControl(const CDialog& dialog) const;

    // Moves the focus to the next (`step` 1) or previous (-1) control that can take it.
    void MoveFocus(const CDialog& dialog, int step);

    // Moves the list's selection by `rows` (clamped to the list); true when the focused
    // control is a list and so took the move.
    bool MoveListSelection(const CDialog& dialog, int rows);

    // The top-left cell of the dialog's frame on a screen of `columns` × `lines`.
    int FrameColumn(int columns) const;
    // The cells the framed dialog takes across and down.
    int FrameColumns() const { return layout_.ClientColumns() + 2; }
    int FrameRows() const { return layout_.ClientRows() + 2; }
    int FrameRow(int lines) const;

  private:
    void DrawFrame(const CDialog& dialog, int left, int top) const;
    void DrawControl(const ControlState& control, const CellRect& cells, int leftRoom, bool focused,
                     int left, int top);
    void DrawLabel(std::string_view text, const CellRect& cells, int leftRoom, int left,
                   int top) const;
    void DrawText(std::string_view text, const CellRect& cells, bool wrap, int left, int top) const;
    void DrawButton(const ControlState& control, const CellRect& cells, bool focused, int left,
                    int top) const;
    void DrawList(const ControlState& control, const CellRect& cells, bool focused, int left,
                  int top);
    void DrawProgress(const ControlState& control, const CellRect& cells, int left, int top) const;

    CCellLayout layout_;
    int focus_ = -1;  // index of the focused control, -1 for none
    int listTop_ = 0;
    int listSelected_ = 0;
};

}  // namespace tovrel
