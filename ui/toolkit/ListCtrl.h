#pragma once
// A list view of a dialog in report view: columns with headings, and rows of text (the first
// column's).

#include <cstdint>
#include <string>
#include <string_view>

#include "ui/toolkit/Control.h"

namespace tovrel {

// Extended list styles.
inline constexpr uint32_t kListFullRowSelect = 1u << 0;  // a selected row is marked whole

class CListCtrl : public CControl {
  public:
    // Inserts a column at `index` (cut to the number of columns); answers its index, or -1
    // when the control is not bound.
    int InsertColumn(int index, std::string_view heading, ColumnAlign align, int widthPixels);
    // Inserts a row with `text` at `index` (cut to the number of rows); answers its index, or
    // -1 when the control is not bound.
    int InsertItem(int index, std::string_view text);
    int GetItemCount() const;
    // The text of row `index`; empty for a row that does not exist.
    std::string GetItemText(int index) const;
    void SetExtendedStyle(uint32_t styles);
};

}  // namespace tovrel
