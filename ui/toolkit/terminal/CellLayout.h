#pragma once
// Where a dialog and its controls stand on a terminal: the template's dialog units turned into
// character cells. A cell is about one average character wide (4 dialog units) and one line
// high (8 dialog units); a dialog larger than the 78 × 22 cells inside the frame of an 80 × 24
// terminal is scaled down to fit, the same way across and down, so that every control keeps
// its place relative to the others.

#include <vector>

#include "resources/DialogTemplate.h"

namespace tovrel {

// A rectangle in cells; inside a dialog, relative to its client area (the frame excluded).
struct CellRect {
    int column = 0;
    int row = 0;
    int width = 0;
    int height = 0;

    bool operator==(const CellRect&) const = default;
};

class CCellLayout {
  public:
    // The client area of the largest dialog that fits the terminal this is made for.
    static constexpr int kClientColumns = 78;
    static constexpr int kClientRows = 22;

    explicit CCellLayout(const DialogTemplate& dialog);

    // The dialog's client area in cells.
    int ClientColumns() const { return clientColumns_; }
    int ClientRows() const { return clientRows_; }

    // The cells of the control with index `index` in the template (at least 1 × 1). A text
    // reaches down over the free rows below it, as far as the next control under it; a
    // one-line label reaches right over the free cells beside it instead.
    const CellRect& Control(size_t index) const { return controls_.at(index); }

    // The free cells left of a one-line label, into which it may move when its text is wider
    // than its cells (0 for other controls).
    int LeftRoom(size_t index) const { return leftRoom_.at(index); }

  private:
    CellRect ToCells(const DialogRect& rect) const;
    static bool IsText(const ControlTemplate& control);
    static bool IsLabel(const ControlTemplate& control);
    bool SharesRows(size_t a, size_t b) const;
    void GrowDown(size_t index);
    void GrowAcross(size_t index);

    double unitsPerColumn_;
    double unitsPerRow_;
    int clientColumns_;
    int clientRows_;
    std::vector<CellRect> controls_;
    std::vector<int> leftRoom_;
};

}  // namespace tovrel
