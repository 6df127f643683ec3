/*
 * Edits the columns and rows in the bound control's state and reports the edited part through
 * Changed. An unbound control, whose State() is null, is left alone: insertions answer -1, the
 * count is 0 and a text is empty.
 */
#include "ui/toolkit/ListCtrl.h"

#include <algorithm>

namespace tovrel {

namespace {

// `index` moved into 0 .. size.
size_t InsertionPoint(int index, size_t size) {
    // The sign is tested before the cast, since a negative int would become a huge size_t and land
    // at the end. With 3 rows, -1 gives 0, 1 gives 1 and 9 gives 3.
    return index < 0 ? 0 : std::min(static_cast<size_t>(index), size);
}

}  // namespace

int CListCtrl::InsertColumn(int index, std::string_view heading, ColumnAlign align,
                            int widthPixels) {
    ControlState* state = State();
    if (state == nullptr) return -1;
    const size_t at = InsertionPoint(index, state->columns.size());
    state->columns.insert(state->columns.begin() + static_cast<std::ptrdiff_t>(at),
                          {std::string(heading), align, widthPixels});
    Changed(ControlChange::kColumns);
    return static_cast<int>(at);
}

int CListCtrl::InsertItem(int index, std::string_view text) {
    ControlState* state = State();
    if (state == nullptr) return -1;
    const size_t at = InsertionPoint(index, state->rows.size());
    state->rows.insert(state->rows.begin() + static_cast<std::ptrdiff_t>(at), std::string(text));
    Changed(ControlChange::kRows);
    return static_cast<int>(at);
}

int CListCtrl::GetItemCount() const {
    const ControlState* state = State();
    return state == nullptr ? 0 : static_cast<int>(state->rows.size());
}

std::string CListCtrl::GetItemText(int index) const {
    const ControlState* state = State();
    if (state == nullptr || index < 0 || static_cast<size_t>(index) >= state->rows.size()) {
        return {};
    }
    return state->rows[static_cast<size_t>(index)];
}

void CListCtrl::SetExtendedStyle(uint32_t styles) {
    ControlState* state = State();
    if (state == nullptr) return;
    // The styles replace the former ones: a call without this bit turns whole-row marking off.
    state->fullRowSelect = (styles & kListFullRowSelect) != 0;
    Changed(ControlChange::kColumns);
}

}  // namespace tovrel
