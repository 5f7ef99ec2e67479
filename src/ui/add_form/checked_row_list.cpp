/*
 * Drives a virtual list view from a row vector that the owner keeps. Attach sets the styles, four
 * columns and a subclass. Show stores a pointer to the rows and sets the item count. The view then
 * asks for each cell's text and check mark through LVN_GETDISPINFO, which the owner forwards to
 * OnNotify. Clicks on a check box and the space bar are caught in the subclass, and Toggle calls
 * the owner's event and redraws that row. Until Show runs, rows_ is null and every row request is
 * ignored.
 */
#include "ui/add_form/checked_row_list.h"
#include "ui/ui_metrics.h"

#include <commctrl.h>

namespace wq::ui {
namespace {

// The check box images of LVS_EX_CHECKBOXES: 1 clear, 2 ticked.
constexpr UINT kClear = INDEXTOSTATEIMAGEMASK(1);
constexpr UINT kTicked = INDEXTOSTATEIMAGEMASK(2);

}  // namespace

void CheckedRowList::Attach(HWND view) {
    view_ = view;
    ListView_SetExtendedListViewStyle(
        view_, LVS_EX_CHECKBOXES | LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
    // A virtual view keeps no marks: it asks for them with the texts.
    ListView_SetCallbackMask(view_, LVIS_STATEIMAGEMASK);
    // The columns get no header text, only their sub-item index; SetColumnWidths sizes them later.
    for (int i = 0; i < 4; ++i) {
        LVCOLUMNW column{};
        column.mask = LVCF_SUBITEM;
        column.iSubItem = i;
        ListView_InsertColumn(view_, i, &column);
    }
    // From here on the view's messages pass through HandleMessage first; a true result keeps one
    // from the view.
    subclass_.Attach(view_);
}

void CheckedRowList::SetColumnWidths(const ColumnWidths& widths, Dpi dpi) {
    for (int i = 0; i < static_cast<int>(widths.size()); ++i)
        ListView_SetColumnWidth(view_, i, dpi.Scale(widths[i]));
}

void CheckedRowList::Show(const std::vector<CheckedRow>& rows) {
    rows_ = &rows;
    // Item -1 means every item. Clearing selection and focus keeps an old index from landing on a
    // different row once the count changes.
    ListView_SetItemState(view_, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    // LVSICF_NOSCROLL keeps the scroll position where it was.
    ListView_SetItemCountEx(view_, static_cast<int>(rows.size()), LVSICF_NOSCROLL);
    InvalidateRect(view_, nullptr, TRUE);
}

std::optional<size_t> CheckedRowList::SelectedRow() const {
    int index = ListView_GetNextItem(view_, -1, LVNI_SELECTED);
    // A selection left past the end, for example after the row count shrank, counts as none.
    if (index < 0 || !rows_ || static_cast<size_t>(index) >= rows_->size()) return std::nullopt;
    return static_cast<size_t>(index);
}

void CheckedRowList::OnNotify(const NMHDR& header) {
    // The cast holds because NMHDR is the first member of NMLVDISPINFOW.
    if (header.code == LVN_GETDISPINFOW)
        OnGetDispInfo(*reinterpret_cast<NMLVDISPINFOW*>(const_cast<NMHDR*>(&header)));
}

void CheckedRowList::OnGetDispInfo(NMLVDISPINFOW& info) const {
    LVITEMW& item = info.item;
    // A request for a row outside the vector is left unanswered.
    if (!rows_ || item.iItem < 0 || static_cast<size_t>(item.iItem) >= rows_->size()) return;
    const CheckedRow& row = (*rows_)[item.iItem];
    if (item.mask & LVIF_TEXT) {
        const std::wstring* texts[] = {&row.item.Name, &row.item.Target, &row.item.Arguments,
                                       &row.item.IconFile};
        // A sub-item outside 0 to 3 falls back to the name.
        const std::wstring& text =
            item.iSubItem >= 0 && item.iSubItem < 4 ? *texts[item.iSubItem] : row.item.Name;
        // lstrcpynW cuts the text to fit cchTextMax, terminator included; a zero-length buffer is
        // skipped.
        if (item.cchTextMax > 0) lstrcpynW(item.pszText, text.c_str(), item.cchTextMax);
    }
    if (item.mask & LVIF_STATE) {
        // Only the state image bits are replaced, and any other state the view asked about keeps
        // its bits.
        item.state = (item.state & ~LVIS_STATEIMAGEMASK) | (row.checked ? kTicked : kClear);
        item.stateMask |= LVIS_STATEIMAGEMASK;
    }
}

void CheckedRowList::Toggle(size_t row) {
    if (!rows_ || row >= rows_->size()) return;
    // The owner changes the model first, then the redraw makes the view ask for the new mark.
    toggle_(row);
    ListView_RedrawItems(view_, static_cast<int>(row), static_cast<int>(row));
}

// A press on a check box turns its mark over and goes no further: the view
// itself keeps no marks of a virtual list.
bool CheckedRowList::ClickAt(POINT client) {
    LVHITTESTINFO hit{};
    hit.pt = client;
    int row = ListView_HitTest(view_, &hit);
    // A press that misses every check box returns false, so the view handles selection and focus
    // itself.
    if (row < 0 || !(hit.flags & LVHT_ONITEMSTATEICON)) return false;
    // The click is swallowed, so the view would not take the focus by itself.
    SetFocus(view_);
    Toggle(static_cast<size_t>(row));
    return true;
}

bool CheckedRowList::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            // A double click counts as a second press, so two quick clicks tick and clear again.
            return ClickAt(PointOf(lParam));
        case WM_KEYDOWN:
            if (wParam != VK_SPACE) return false;
            // The space bar is swallowed even when no row has the focus.
            if (int focused = ListView_GetNextItem(view_, -1, LVNI_FOCUSED); focused >= 0)
                Toggle(static_cast<size_t>(focused));
            return true;
        case WM_CHAR:
            return wParam == L' ';  // the space bar ticks; it finds no row by name
    }
    return false;
}

}  // namespace wq::ui
