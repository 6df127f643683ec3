#pragma once
// The live state of one control of a dialog window: what a backend shows. The dialog owns it;
// control objects and data exchange change it and tell the backend (ControlChange).

#include <string>
#include <vector>

#include "resources/DialogTemplate.h"

namespace tovrel {

enum class ColumnAlign { kLeft, kRight, kCenter };

struct ListColumn {
    std::string heading;
    ColumnAlign align = ColumnAlign::kLeft;
    int widthPixels = 0;
};

// What changed in a control, so that a backend redraws only that.
enum class ControlChange {
    kText,        // text
    kVisibility,  // visible
    kColumns,     // columns, fullRowSelect
    kRows,        // rows
    kPosition,    // position, rangeMin, rangeMax
};

struct ControlState {
    const ControlTemplate* source = nullptr;  // kind, style, rectangle; never null in a dialog
    int id = 0;
    std::string text;  // starts as the template's text
    bool visible = true;
    // List view.
    std::vector<ListColumn> columns;
    std::vector<std::string> rows;  // the first column's text of each row
    bool fullRowSelect = false;
    // Progress bar; position always lies within the range.
    int position = 0;
    int rangeMin = 0;
    int rangeMax = 100;
};

}  // namespace tovrel
