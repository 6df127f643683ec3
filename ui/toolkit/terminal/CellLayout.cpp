#include "ui/toolkit/terminal/CellLayout.h"

#include <algorithm>
#include <cmath>

namespace tovrel {

namespace {

constexpr double kUnitsPerCharacter = 4.0;  // dialog units across one average character
constexpr double kUnitsPerLine = 8.0;       // dialog units down one line of text
constexpr int kLabelMostUnits = 12;         // a text this high or less holds one line

}  // namespace

CCellLayout::CCellLayout(const DialogTemplate& dialog)
    : unitsPerColumn_(std::max(kUnitsPerCharacter, dialog.width / double{kClientColumns})),
      unitsPerRow_(std::max(kUnitsPerLine, dialog.height / double{kClientRows})),
      clientColumns_(static_cast<int>(std::ceil(dialog.width / unitsPerColumn_))),
      clientRows_(static_cast<int>(std::ceil(dialog.height / unitsPerRow_))) {
    for (const ControlTemplate& control : dialog.controls) {
        controls_.push_back(ToCells(control.rect));
    }
    leftRoom_.assign(controls_.size(), 0);
    for (size_t i = 0; i < controls_.size(); ++i) {
        if (IsLabel(dialog.controls[i])) {
            GrowAcross(i);
        } else if (IsText(dialog.controls[i])) {
            GrowDown(i);
        }
    }
}

bool CCellLayout::IsLabel(const ControlTemplate& control) {
    return control.kind == ControlKind::kStaticText && control.rect.height <= kLabelMostUnits;
}

bool CCellLayout::SharesRows(size_t a, size_t b) const {
    return controls_[a].row < controls_[b].row + controls_[b].height &&
           controls_[b].row < controls_[a].row + controls_[a].height;
}

void CCellLayout::GrowAcross(size_t index) {
    CellRect& label = controls_[index];
    label.height = 1;
    int left = 0;
    int right = clientColumns_;
    for (size_t other = 0; other < controls_.size(); ++other) {
        if (other == index || !SharesRows(index, other)) continue;
        const CellRect& beside = controls_[other];
        if (beside.column >= label.column + label.width) right = std::min(right, beside.column);
        if (beside.column + beside.width <= label.column) {
            left = std::max(left, beside.column + beside.width);
        }
    }
    label.width = std::max(label.width, right - label.column);
    leftRoom_[index] = label.column - left;
}

bool CCellLayout::IsText(const ControlTemplate& control) {
    return control.kind == ControlKind::kStaticText ||
           (control.kind == ControlKind::kEdit && HasStyle(control, kControlMultiLine));
}

// Scaled down, a text has fewer lines than it had dialog units for: it may use the free rows
// below it, down to the next control under it or the bottom of the dialog.
void CCellLayout::GrowDown(size_t index) {
    CellRect& text = controls_[index];
    int bottom = clientRows_;
    for (size_t other = 0; other < controls_.size(); ++other) {
        const CellRect& below = controls_[other];
        const bool overlapsAcross =
            below.column < text.column + text.width && text.column < below.column + below.width;
        if (other != index && overlapsAcross && below.row >= text.row + text.height) {
            bottom = std::min(bottom, below.row);
        }
    }
    text.height = std::max(text.height, bottom - text.row);
}

// A control covers every cell its rectangle touches more than a little, so that text keeps
// as much room as the scale allows; it never reaches past the client area.
CellRect CCellLayout::ToCells(const DialogRect& rect) const {
    const auto start = [](double units, double perCell) {
        return static_cast<int>(std::floor(units / perCell + 0.25));
    };
    const auto end = [](double units, double perCell) {
        return static_cast<int>(std::ceil(units / perCell - 0.25));
    };
    CellRect cells;
    cells.column = std::min(start(rect.x, unitsPerColumn_), clientColumns_ - 1);
    cells.row = std::min(start(rect.y, unitsPerRow_), clientRows_ - 1);
    const int right = std::min(end(rect.x + rect.width, unitsPerColumn_), clientColumns_);
    const int bottom = std::min(end(rect.y + rect.height, unitsPerRow_), clientRows_);
    cells.width = std::max(1, right - cells.column);
    cells.height = std::max(1, bottom - cells.row);
    return cells;
}

}  // namespace tovrel
