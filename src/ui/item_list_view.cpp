#include "ui/item_list_view.h"

#include <commoncontrols.h>
#include <shellapi.h>
#include <shlobj.h>

#include <climits>
#include <cstdlib>

#include "core/text/unicode.h"
#include "ui/skin_engine.h"
#include "ui/ui_metrics.h"

namespace wq::ui {
namespace {

constexpr UINT_PTR kSubclassId = 1;
// Name, target, arguments, icon file; in pixels at 96 DPI.
constexpr int kColumnWidths[] = {120, 260, 100, 260};
// Icons, and the width a large icon's caption has, at 96 DPI: six Chinese
// characters fit on one line.
constexpr int kLargeIconSize = 32;
constexpr int kSmallIconSize = 16;
constexpr int kIconSpacing = 80;
// A row's image index while its lookup runs.
constexpr int kImageAsked = -2;

// IImageList, which the import library of MinGW does not name.
constexpr GUID kImageListInterface = {
    0x46EB5926, 0x582E, 0x4017, {0x9F, 0xDF, 0xE8, 0x99, 0x8D, 0xAA, 0x09, 0x50}};

// Of the system image lists (they share their indexes), the one whose icons
// come nearest to `pixels`.
HIMAGELIST SystemImageList(int pixels) {
    HIMAGELIST best = nullptr;
    int bestDistance = INT_MAX;
    for (int kind : {SHIL_SMALL, SHIL_LARGE, SHIL_EXTRALARGE}) {
        void* list = nullptr;
        if (FAILED(SHGetImageList(kind, kImageListInterface, &list)) || !list) continue;
        int width = 0, height = 0;
        ImageList_GetIconSize(static_cast<HIMAGELIST>(list), &width, &height);
        if (std::abs(width - pixels) < bestDistance) {
            bestDistance = std::abs(width - pixels);
            best = static_cast<HIMAGELIST>(list);
        }
    }
    return best;
}

DWORD TypeBitsOf(int style) {
    switch (style) {
        case kSmallIcons:
            return LVS_SMALLICON;
        case kReport:
            return LVS_REPORT;
        default:
            return LVS_ICON;
    }
}

void ReplaceStyleBits(HWND window, DWORD mask, DWORD bits) {
    LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
    SetWindowLongPtrW(window, GWL_STYLE, (style & ~static_cast<LONG_PTR>(mask)) | bits);
}

}  // namespace

bool ItemListView::Create(HWND parent, int controlId) {
    view_ = CreateWindowExW(
        WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
        WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_OWNERDATA | LVS_SHAREIMAGELISTS |
            LVS_SHOWSELALWAYS | LVS_NOCOLUMNHEADER | LVS_AUTOARRANGE | LVS_ICON | LVS_ALIGNTOP,
        0, 0, 0, 0, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(controlId)),
        GetModuleHandleW(nullptr), nullptr);
    if (!view_) return false;
    ListView_SetExtendedListViewStyle(view_, LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
    subclass_.Attach(view_);
    dpi_ = DpiOf(parent);
    AttachImageLists();
    AddColumns();
    ApplyLook();
    return true;
}

void ItemListView::ApplyLook() {
    const skin::Look& look = CurrentLook();
    ListView_SetBkColor(view_, ColorOf(look.list));
    ListView_SetTextBkColor(view_, ColorOf(look.list));
    ListView_SetTextColor(view_, ColorOf(look.listText));
}

// The system's highlight would ignore the skin, so a selected row is drawn as
// an unselected one in the selection's colours.
LRESULT ItemListView::OnCustomDraw(NMLVCUSTOMDRAW& draw) const {
    if (draw.nmcd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
    if (draw.nmcd.dwDrawStage != CDDS_ITEMPREPAINT) return CDRF_DODEFAULT;
    int row = static_cast<int>(draw.nmcd.dwItemSpec);
    if (!ListView_GetItemState(view_, row, LVIS_SELECTED)) return CDRF_DODEFAULT;
    const skin::Look& look = CurrentLook();
    draw.nmcd.uItemState &= ~CDIS_SELECTED;
    draw.clrText = ColorOf(look.listSelectionText);
    draw.clrTextBk = ColorOf(look.listSelection);
    return CDRF_NEWFONT;
}

// The sunken edge in the look's colours: the system's white and grey lines
// would shine out of a dark skin.
void ItemListView::PaintEdge() const {
    HDC dc = GetWindowDC(view_);
    RECT window;
    GetWindowRect(view_, &window);
    RECT edge{0, 0, window.right - window.left, window.bottom - window.top};
    const skin::Look& look = CurrentLook();
    for (skin::Rgb color : {look.bandLine, look.list}) {
        SetDCBrushColor(dc, ColorOf(color));
        FrameRect(dc, &edge, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
        InflateRect(&edge, -1, -1);
    }
    ReleaseDC(view_, dc);
}

// Both sizes stay attached, so a change of style needs no new list; their
// sizes follow the DPI, as does the room for a caption under a large icon.
// Until the icon loader first answers, the view holds empty lists of those
// sizes: the shell makes its system lists at their first use, which cost the
// start-up tens of milliseconds, and no row has an image before that answer.
void ItemListView::AttachImageLists() {
    int large = dpi_.Scale(kLargeIconSize), small = dpi_.Scale(kSmallIconSize);
    if (systemLists_) {
        ListView_SetImageList(view_, SystemImageList(large), LVSIL_NORMAL);
        ListView_SetImageList(view_, SystemImageList(small), LVSIL_SMALL);
        standInLarge_.reset();
        standInSmall_.reset();
    } else {
        OwnedImageList standInLarge{ImageList_Create(large, large, ILC_COLOR32, 0, 1)};
        OwnedImageList standInSmall{ImageList_Create(small, small, ILC_COLOR32, 0, 1)};
        ListView_SetImageList(view_, standInLarge.get(), LVSIL_NORMAL);
        ListView_SetImageList(view_, standInSmall.get(), LVSIL_SMALL);
        standInLarge_ = std::move(standInLarge);
        standInSmall_ = std::move(standInSmall);
    }
    ListView_SetIconSpacing(view_, -1, -1);  // the default height for the new icons
    DWORD spacing = ListView_GetItemSpacing(view_, FALSE);
    ListView_SetIconSpacing(view_, dpi_.Scale(kIconSpacing), HIWORD(spacing));
}

void ItemListView::AddColumns() {
    for (int i = 0; i < static_cast<int>(std::size(kColumnWidths)); ++i) {
        LVCOLUMNW column{};
        column.mask = LVCF_WIDTH | LVCF_SUBITEM;
        column.cx = dpi_.Scale(kColumnWidths[i]);
        column.iSubItem = i;
        ListView_InsertColumn(view_, i, &column);
    }
}

void ItemListView::SetDpi(Dpi dpi) {
    dpi_ = dpi;
    AttachImageLists();
    for (int i = 0; i < static_cast<int>(std::size(kColumnWidths)); ++i)
        ListView_SetColumnWidth(view_, i, dpi_.Scale(kColumnWidths[i]));
}

void ItemListView::Clear() {
    CancelRowDrag();
    rows_.clear();
    Renumber();
    ListView_SetItemCountEx(view_, 0, LVSICF_NOSCROLL);
    InvalidateRect(view_, nullptr, TRUE);
}

// Rows below the visible ones cost no painting: a long list arrives without
// redrawing what is already shown.
void ItemListView::Append(std::vector<ListRow> rows) {
    if (rows.empty()) return;
    size_t before = rows_.size();
    rows_.insert(rows_.end(), std::make_move_iterator(rows.begin()),
                 std::make_move_iterator(rows.end()));
    RECT clientBefore{};
    GetClientRect(view_, &clientBefore);
    HRGN waiting = CreateRectRgn(0, 0, 0, 0);
    GetUpdateRgn(view_, waiting, FALSE);
    PlaceRows();
    RECT first{}, client{}, shown{};
    ListView_GetItemRect(view_, static_cast<int>(before), &first, LVIR_BOUNDS);
    GetClientRect(view_, &client);
    if (IntersectRect(&shown, &first, &client) || !EqualRect(&client, &clientBefore)) {
        // Rows that land in sight are drawn at once: batches that keep
        // coming would hold the paint back until the last one.
        InvalidateRect(view_, nullptr, TRUE);
        UpdateWindow(view_);
    } else {
        // Nothing in sight moved. Under Wine, drawing turned back on marks
        // the whole view for painting, which every batch of a long list
        // would then repaint; only what waited to be painted before still does.
        ValidateRect(view_, nullptr);
        InvalidateRgn(view_, waiting, TRUE);
    }
    DeleteObject(waiting);
}

// The view takes the row count and places every row, with drawing off: a new
// count would mark the whole view for painting, and each row the arrangement
// moves would be measured twice for the places to repaint. In the icon styles
// a virtual row has no place until the view is arranged; under Wine unplaced
// rows all lie at the origin, so every paint drew each of them, seen or not
// (two seconds for 1,100 rows).
void ItemListView::PlaceRows() {
    SendMessageW(view_, WM_SETREDRAW, FALSE, 0);
    ListView_SetItemCountEx(view_, static_cast<int>(rows_.size()),
                            LVSICF_NOSCROLL | LVSICF_NOINVALIDATEALL);
    ListView_Arrange(view_, LVA_DEFAULT);
    SendMessageW(view_, WM_SETREDRAW, TRUE, 0);
}

void ItemListView::Remove(const std::vector<size_t>& indexes) {
    if (indexes.empty()) return;
    CancelRowDrag();
    // A virtual view keeps selections by position: they would land on other rows.
    ListView_SetItemState(view_, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    std::vector<bool> removed(rows_.size());
    for (size_t index : indexes)
        if (index < rows_.size()) removed[index] = true;
    size_t kept = 0;
    for (size_t i = 0; i < rows_.size(); ++i) {
        if (removed[i]) continue;
        if (kept != i) rows_[kept] = std::move(rows_[i]);
        ++kept;
    }
    rows_.resize(kept);
    Renumber();
    ListView_SetItemCountEx(view_, static_cast<int>(rows_.size()), LVSICF_NOSCROLL);
    InvalidateRect(view_, nullptr, TRUE);
}

void ItemListView::Replace(size_t index, ListRow row) {
    if (index >= rows_.size()) return;
    row.selected = rows_[index].selected;
    row.focused = rows_[index].focused;
    rows_[index] = std::move(row);
    Renumber();
    ListView_RedrawItems(view_, static_cast<int>(index), static_cast<int>(index));
}

std::vector<size_t> ItemListView::SelectedRows() const {
    std::vector<size_t> selected;
    for (int i = ListView_GetNextItem(view_, -1, LVNI_SELECTED); i >= 0;
         i = ListView_GetNextItem(view_, i, LVNI_SELECTED))
        selected.push_back(static_cast<size_t>(i));
    return selected;
}

std::optional<size_t> ItemListView::FirstSelected() const {
    int index = ListView_GetNextItem(view_, -1, LVNI_SELECTED);
    if (index < 0) return std::nullopt;
    return static_cast<size_t>(index);
}

std::optional<size_t> ItemListView::FocusedRow() const {
    int index = ListView_GetNextItem(view_, -1, LVNI_FOCUSED);
    if (index < 0) return std::nullopt;
    return static_cast<size_t>(index);
}

bool ItemListView::IsSelected(size_t index) const {
    return ListView_GetItemState(view_, static_cast<int>(index), LVIS_SELECTED) & LVIS_SELECTED;
}

void ItemListView::Select(size_t index, bool selected) {
    ListView_SetItemState(view_, static_cast<int>(index), selected ? LVIS_SELECTED : 0,
                          LVIS_SELECTED);
}

std::optional<size_t> ItemListView::RowAt(POINT client) const {
    LVHITTESTINFO hit{};
    hit.pt = client;
    int index = ListView_HitTest(view_, &hit);
    if (index < 0 || !(hit.flags & LVHT_ONITEM)) return std::nullopt;
    return static_cast<size_t>(index);
}

void ItemListView::SwapRows(size_t first, size_t second) {
    for (size_t index : {first, second}) {
        UINT state =
            ListView_GetItemState(view_, static_cast<int>(index), LVIS_SELECTED | LVIS_FOCUSED);
        rows_.at(index).selected = state & LVIS_SELECTED;
        rows_.at(index).focused = state & LVIS_FOCUSED;
    }
    if (!SwapListItems(rows_, first, second)) return;
    Renumber();
    for (size_t index : {first, second}) {
        const ListRow& row = rows_[index];
        ListView_SetItemState(view_, static_cast<int>(index),
                              (row.selected ? LVIS_SELECTED : 0) | (row.focused ? LVIS_FOCUSED : 0),
                              LVIS_SELECTED | LVIS_FOCUSED);
        ListView_RedrawItems(view_, static_cast<int>(index), static_cast<int>(index));
    }
}

void ItemListView::SetStyle(int style) {
    if (style != kLargeIcons && style != kSmallIcons && style != kReport) return;
    style_ = style;
    ReplaceStyleBits(view_, LVS_TYPEMASK, TypeBitsOf(style));
    PlaceRows();
    InvalidateRect(view_, nullptr, TRUE);
}

void ItemListView::SetArrangeTop(bool top) {
    ReplaceStyleBits(view_, LVS_ALIGNMASK, top ? LVS_ALIGNTOP : LVS_ALIGNLEFT);
    PlaceRows();
    InvalidateRect(view_, nullptr, TRUE);
}

bool ItemListView::OnGetDispInfo(NMLVDISPINFOW& info) {
    LVITEMW& item = info.item;
    if (item.iItem < 0 || static_cast<size_t>(item.iItem) >= rows_.size()) return false;
    ListRow& row = rows_[item.iItem];
    if (item.mask & LVIF_TEXT) {
        const std::wstring* texts[] = {&row.item.Name, &row.item.Target, &row.item.Arguments,
                                       &row.item.IconFile};
        const std::wstring& text =
            item.iSubItem >= 0 && item.iSubItem < 4 ? *texts[item.iSubItem] : row.item.Name;
        if (item.cchTextMax > 0) lstrcpynW(item.pszText, text.c_str(), item.cchTextMax);
    }
    if (item.mask & LVIF_IMAGE) {
        if (row.imageIndex < 0 && row.imageIndex != kImageAsked) AskImage(item.iItem);
        item.iImage = row.imageIndex >= 0 ? row.imageIndex : I_IMAGENONE;
    }
    return true;
}

void ItemListView::AskImage(size_t index) {
    if (!icons_) return;
    ListRow& row = rows_[index];
    row.imageIndex = kImageAsked;
    iconLoader_.Ask({epoch_, index, [icons = icons_, item = row.item] {
                         return icons->IndexOf(item.Target, item.Arguments, item.IconFile);
                     }});
}

void ItemListView::TakeImages(const std::vector<IconAnswer>& answers) {
    if (!systemLists_) {
        // The lookups that answered have made the system lists.
        systemLists_ = true;
        AttachImageLists();
    }
    for (const IconAnswer& answer : answers) {
        if (answer.epoch != epoch_ || answer.row >= rows_.size()) continue;
        ListRow& row = rows_[answer.row];
        if (row.imageIndex != kImageAsked) continue;
        row.imageIndex = answer.image;
        int index = static_cast<int>(answer.row);
        ListView_RedrawItems(view_, index, index);
    }
}

// Rows moved or replaced: answers on their way are dropped, and rows still
// waiting for theirs ask again when next drawn.
void ItemListView::Renumber() {
    ++epoch_;
    iconLoader_.Forget();
    for (ListRow& row : rows_)
        if (row.imageIndex == kImageAsked) row.imageIndex = -1;
}

// Typing in the view finds the next row whose name starts with the typed text.
int ItemListView::OnFindItem(const NMLVFINDITEMW& find) const {
    if (!(find.lvfi.flags & (LVFI_STRING | LVFI_PARTIAL)) || !find.lvfi.psz) return -1;
    std::wstring wanted = FoldCaseCopy(find.lvfi.psz);
    size_t count = rows_.size();
    size_t start = find.iStart >= 0 ? static_cast<size_t>(find.iStart) : 0;
    for (size_t step = 0; step < count; ++step) {
        size_t index = (start + step) % count;
        if (FoldCaseCopy(rows_[index].item.Name).starts_with(wanted))
            return static_cast<int>(index);
    }
    return -1;
}

void ItemListView::BeginRowDrag(size_t row) {
    dragged_ = row;
    SetCapture(view_);
}

void ItemListView::FollowRowDrag(POINT client) {
    SetCursor(LoadCursorW(nullptr, RowAt(client) ? IDC_ARROW : IDC_NO));
}

void ItemListView::CancelRowDrag() {
    if (!dragged_) return;
    dragged_.reset();
    ReleaseCapture();
}

void ItemListView::EndRowDrag(POINT client) {
    std::optional<size_t> dragged = dragged_;
    CancelRowDrag();
    std::optional<size_t> target = RowAt(client);
    // Only a row accepts the drop.
    if (dragged && target && events_.RowDropped) events_.RowDropped(*dragged, *target);
}

bool ItemListView::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_DROPFILES:
            if (events_.FilesDropped) events_.FilesDropped(reinterpret_cast<HDROP>(wParam));
            return true;
        case WM_MOUSEMOVE:
            if (dragged_) {
                FollowRowDrag(PointOf(lParam));
                return true;
            }
            if (events_.MouseMoved) events_.MouseMoved(PointOf(lParam), wParam & MK_CONTROL);
            return false;
        case WM_LBUTTONUP:
            if (!dragged_) return false;
            EndRowDrag(PointOf(lParam));
            return true;
        case WM_KEYDOWN:
            // Bit 30: the key was already down, so this is a repeat.
            if (!(lParam & (1 << 30)) && events_.KeyPressed)
                events_.KeyPressed(static_cast<UINT>(wParam));
            return false;
        case WM_CAPTURECHANGED:
            dragged_.reset();
            return false;
        case WM_NCPAINT:
            DefSubclassProc(view_, message, wParam, lParam);
            PaintEdge();
            return true;
    }
    return false;
}

}  // namespace wq::ui
