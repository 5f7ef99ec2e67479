/*
 * Draws pop-up menu entries itself in the current look's colours and answers mnemonic keys for
 * them. Dress makes every entry of a menu tree owner-drawn and packs the entry's menu handle and
 * position into its item data. Measure and draw messages unpack that tag, find the entry again by
 * its id, and read its caption, accelerator, type, state and picture flag fresh from the menu. One
 * Metrics value sets the columns from left to right, so measuring and drawing agree on widths.
 * Mnemonic keys are matched only in menus whose first entry is owner-drawn.
 */
#include "ui/menu_painter.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/skin_engine.h"

namespace wq::ui {
namespace {

// WM_MEASUREITEM names no menu, so each entry carries its menu and position
// in its item data. Window handles keep only 32 significant bits on Win64.
ULONG_PTR TagOf(HMENU menu, UINT position) {
    // The low 32 bits hold the handle and the upper bits hold the position. Menu 0x1A2B at
    // position 3 gives 0x0000000300001A2B.
    auto handle = static_cast<uint32_t>(reinterpret_cast<ULONG_PTR>(menu));
    return static_cast<ULONG_PTR>(position) << 32 | handle;
}

HMENU MenuOfTag(ULONG_PTR tag) {
    // Sign-extends the 32 bits back to a full handle.
    auto handle = static_cast<int32_t>(static_cast<uint32_t>(tag));
    return reinterpret_cast<HMENU>(static_cast<LONG_PTR>(handle));
}

UINT PositionOfTag(ULONG_PTR tag) {
    return static_cast<UINT>(tag >> 32);
}

struct Entry {
    std::wstring caption;      // before the tab
    std::wstring accelerator;  // after it
    UINT type = 0;
    UINT state = 0;
    bool hasSubMenu = false;
    bool hasPicture = false;
};

// A sub-menu's entry reports its menu's handle as its id.
bool IsEntry(HMENU menu, UINT position, UINT itemId) {
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_ID | MIIM_SUBMENU;
    if (!GetMenuItemInfoW(menu, position, TRUE, &info)) return false;
    // The id matches either the item's wID or its submenu handle cut to a UINT.
    return info.wID == itemId ||
           static_cast<UINT>(reinterpret_cast<ULONG_PTR>(info.hSubMenu)) == itemId;
}

// Where the entry is now: its tagged position, unless entries were inserted
// or removed since the menu was dressed.
std::optional<UINT> PositionOf(HMENU menu, UINT tagged, UINT itemId) {
    // The tagged position is tried first; failing that, every position is scanned. An entry found
    // nowhere gives nullopt, and the message is left unanswered.
    if (IsEntry(menu, tagged, itemId)) return tagged;
    int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i)
        if (IsEntry(menu, static_cast<UINT>(i), itemId)) return static_cast<UINT>(i);
    return std::nullopt;
}

std::optional<Entry> EntryAt(HMENU menu, UINT position) {
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_STRING | MIIM_FTYPE | MIIM_STATE | MIIM_SUBMENU | MIIM_BITMAP;
    // The first call leaves dwTypeData null and only learns the text length in cch; the second
    // fills a buffer one longer for the terminator.
    if (!GetMenuItemInfoW(menu, position, TRUE, &info)) return std::nullopt;
    std::wstring text(info.cch + 1, L'\0');
    info.dwTypeData = text.data();
    info.cch = static_cast<UINT>(text.size());
    GetMenuItemInfoW(menu, position, TRUE, &info);
    // Drops the terminator so that find and substr see only the text.
    text.resize(info.cch);
    // "&Open\tCtrl+O" splits into "&Open" and "Ctrl+O". Without a tab, find gives npos, the
    // caption is the whole text and the accelerator stays empty.
    size_t tab = text.find(L'\t');
    Entry entry;
    entry.caption = text.substr(0, tab);
    if (tab != std::wstring::npos) entry.accelerator = text.substr(tab + 1);
    entry.type = info.fType;
    entry.state = info.fState;
    entry.hasSubMenu = info.hSubMenu != nullptr;
    // HBMMENU_CALLBACK is the mark MenuPictures sets on entries that have a picture.
    entry.hasPicture = info.hbmpItem == HBMMENU_CALLBACK;
    return entry;
}

// The entry a WM_MEASUREITEM or WM_DRAWITEM is about.
std::optional<Entry> EntryOf(ULONG_PTR tag, UINT itemId) {
    HMENU menu = MenuOfTag(tag);
    // Item data of 0 gives a null handle that IsMenu rejects, so only tagged entries are answered.
    if (!IsMenu(menu)) return std::nullopt;
    std::optional<UINT> position = PositionOf(menu, PositionOfTag(tag), itemId);
    if (!position) return std::nullopt;
    return EntryAt(menu, *position);
}

// One brush for the margins of every menu, made again when the look's colour
// changes; menus are dressed again each time they open.
HBRUSH BackgroundBrush() {
    // The brush is shared by every dressed menu. It is deleted and made again only when the look's
    // menu colour differs from the one it was made with.
    static HBRUSH brush = nullptr;
    static COLORREF color = CLR_INVALID;
    COLORREF wanted = ColorOf(CurrentLook().menu);
    if (!brush || color != wanted) {
        if (brush) DeleteObject(brush);
        brush = CreateSolidBrush(wanted);
        color = wanted;
    }
    return brush;
}

// The parts of an entry from left to right, at one DPI: the column of check
// marks and pictures, the caption, the accelerator, the sub-menu arrow.
struct Metrics {
    int inset;  // of the highlight from the menu's sides
    int column;
    int captionGap;
    int acceleratorGap;
    int arrow;
    int padding;  // above and below the caption
    int separator;
    int line;
};

Metrics MetricsOf(Dpi dpi, const MenuPictures* pictures) {
    // The picture column is the larger of 16 scaled pixels and the picture side, plus 12 scaled
    // pixels of margin.
    int picture = std::max(dpi.Scale(16), pictures ? pictures->Size() : 0);
    return {.inset = dpi.Scale(2),
            .column = picture + dpi.Scale(12),
            .captionGap = dpi.Scale(4),
            .acceleratorGap = dpi.Scale(24),
            .arrow = dpi.Scale(20),
            .padding = dpi.Scale(4),
            .separator = dpi.Scale(7),
            .line = std::max(1, dpi.Scale(1))};
}

class FontInDc {
  public:
    FontInDc(HDC dc, Dpi dpi) : dc_(dc), font_(SkinFont(dpi)) {
        // The skin font stays selected for this object's life. The destructor body restores the
        // old font before font_ itself is destroyed.
        old_ = SelectObject(dc_, font_.Handle());
    }
    ~FontInDc() { SelectObject(dc_, old_); }
    FontInDc(const FontInDc&) = delete;
    FontInDc& operator=(const FontInDc&) = delete;

  private:
    HDC dc_;
    UiFont font_;
    HGDIOBJ old_;
};

SIZE TextSize(HDC dc, const std::wstring& text, UINT format) {
    RECT rect{};
    // DT_CALCRECT gives only the width used here. The height comes from tmHeight, so every entry
    // drawn in one font measures the same height.
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect,
              format | DT_SINGLELINE | DT_CALCRECT);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    return {rect.right - rect.left, metrics.tmHeight};
}

void Fill(HDC dc, const RECT& rect, COLORREF color) {
    // The stock DC brush takes the colour, so no brush is made per fill.
    SetDCBrushColor(dc, color);
    FillRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

// Pen and brush of `color` for the marks, while it lives.
class MarkPen {
  public:
    MarkPen(HDC dc, COLORREF color, int width) : dc_(dc), pen_(CreatePen(PS_SOLID, width, color)) {
        oldPen_ = SelectObject(dc_, pen_);
        // The DC brush in the same colour fills the insides of Polygon and Ellipse to match the
        // outline.
        oldBrush_ = SelectObject(dc_, GetStockObject(DC_BRUSH));
        SetDCBrushColor(dc_, color);
    }
    // The old pen is restored before the created pen is deleted, so that pen is no longer selected
    // in the DC when it is freed.
    ~MarkPen() {
        SelectObject(dc_, oldBrush_);
        SelectObject(dc_, oldPen_);
        DeleteObject(pen_);
    }
    MarkPen(const MarkPen&) = delete;
    MarkPen& operator=(const MarkPen&) = delete;

  private:
    HDC dc_;
    HPEN pen_;
    HGDIOBJ oldPen_;
    HGDIOBJ oldBrush_;
};

POINT CenterOf(const RECT& rect) {
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

void DrawCheck(HDC dc, const RECT& cell, COLORREF color, Dpi dpi) {
    MarkPen pen(dc, color, std::max(1, dpi.Scale(2)));
    POINT c = CenterOf(cell);
    int s = dpi.Scale(5);
    // With s = 5, integer division gives s/3 = 1 and s*2/3 = 3. The tick then runs from (x-5, y)
    // down to (x-1, y+3) and up to (x+5, y-3).
    POINT stroke[] = {{c.x - s, c.y}, {c.x - s / 3, c.y + s * 2 / 3}, {c.x + s, c.y - s * 2 / 3}};
    Polyline(dc, stroke, 3);
}

void DrawRadio(HDC dc, const RECT& cell, COLORREF color, Dpi dpi) {
    MarkPen pen(dc, color, 1);
    POINT c = CenterOf(cell);
    int r = dpi.Scale(3);
    // Ellipse leaves out the right and bottom edges, hence the +1. With r = 3 the dot fills a 7 by
    // 7 pixel box.
    Ellipse(dc, c.x - r, c.y - r, c.x + r + 1, c.y + r + 1);
}

void DrawArrow(HDC dc, const RECT& cell, COLORREF color, Dpi dpi) {
    MarkPen pen(dc, color, 1);
    POINT c = CenterOf(cell);
    int h = dpi.Scale(4);
    // A triangle pointing right: with h = 4 its corners are (-2,-4), (2,0) and (-2,4) from the
    // centre.
    POINT triangle[] = {{c.x - h / 2, c.y - h}, {c.x + h / 2, c.y}, {c.x - h / 2, c.y + h}};
    Polygon(dc, triangle, 3);
}

void DrawSeparator(HDC dc, const RECT& area, const Metrics& m) {
    int middle = (area.top + area.bottom) / 2;
    // The line starts after the check column and stops inset from the right side, one scaled pixel
    // thick.
    RECT line{area.left + m.column, middle, area.right - m.inset, middle + m.line};
    Fill(dc, line, ColorOf(CurrentLook().menuLine));
}

// The letter after the first single '&'; "&&" is an ampersand.
wchar_t MnemonicOf(const std::wstring& caption) {
    // "&&Save &As" gives 'A', "Fish && Chips" gives 0, and a lone '&' at the end is ignored.
    for (size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != L'&') continue;
        if (caption[i + 1] != L'&') return caption[i + 1];
        ++i;
    }
    return 0;
}

wchar_t Upper(wchar_t letter) {
    // Both sides are upper-cased, so a press of 'o' matches "&Open".
    CharUpperBuffW(&letter, 1);
    return letter;
}

bool IsDressed(HMENU menu) {
    // Only the first entry is checked; an empty menu counts as not dressed.
    if (!IsMenu(menu) || GetMenuItemCount(menu) <= 0) return false;
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE;
    return GetMenuItemInfoW(menu, 0, TRUE, &info) && (info.fType & MFT_OWNERDRAW);
}

}  // namespace

void MenuPainter::Dress(HMENU menu) {
    MENUINFO background{};
    background.cbSize = sizeof(background);
    background.fMask = MIM_BACKGROUND;
    // The menu's margins are painted with the look's background brush.
    background.hbrBack = BackgroundBrush();
    SetMenuInfo(menu, &background);
    int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        auto position = static_cast<UINT>(i);
        MENUITEMINFOW entry{};
        entry.cbSize = sizeof(entry);
        entry.fMask = MIIM_FTYPE | MIIM_SUBMENU;
        // The first read also fetches hSubMenu to recurse on; an entry that cannot be read is
        // skipped.
        if (!GetMenuItemInfoW(menu, position, TRUE, &entry)) continue;
        // The mask is narrowed so that only the type and the tag are written back. The OR keeps
        // separator and radio flags, and dressing a menu again only rewrites the tags with the
        // current positions.
        entry.fMask = MIIM_FTYPE | MIIM_DATA;
        entry.fType |= MFT_OWNERDRAW;
        entry.dwItemData = TagOf(menu, position);
        SetMenuItemInfoW(menu, position, TRUE, &entry);
        if (entry.hSubMenu) Dress(entry.hSubMenu);
    }
}

std::optional<LRESULT> MenuPainter::Answer(HWND owner, UINT message, WPARAM wParam,
                                           LPARAM lParam) const {
    switch (message) {
        case WM_MEASUREITEM:
            if (OnMeasureItem(DpiOf(owner), *reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)))
                return TRUE;
            break;
        case WM_DRAWITEM:
            if (OnDrawItem(DpiOf(owner), *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)))
                return TRUE;
            break;
        case WM_MENUCHAR:
            // WM_MENUCHAR carries the character in the low word and the menu in lParam; a menu
            // that is not dressed gets nullopt and the default handling.
            return OnMenuChar(reinterpret_cast<HMENU>(lParam), LOWORD(wParam));
    }
    return std::nullopt;
}

bool MenuPainter::OnMeasureItem(Dpi dpi, MEASUREITEMSTRUCT& item) const {
    // Owner-drawn controls other than menus are left to the caller.
    if (item.CtlType != ODT_MENU) return false;
    std::optional<Entry> entry = EntryOf(item.itemData, item.itemID);
    if (!entry) return false;
    Metrics m = MetricsOf(dpi, pictures_);
    if (entry->type & MFT_SEPARATOR) {
        // A separator is only as wide as the picture column and 7 scaled pixels high.
        item.itemWidth = static_cast<UINT>(m.column);
        item.itemHeight = static_cast<UINT>(m.separator);
        return true;
    }
    // A memory DC compatible with the screen is used only to measure text in the skin font.
    HDC dc = CreateCompatibleDC(nullptr);
    int width = 0;
    int height = 0;
    {
        FontInDc font(dc, dpi);
        SIZE caption = TextSize(dc, entry->caption, 0);
        // With column 28, gap 4, caption 60 and arrow 20 the width is 112. An accelerator 40 wide
        // adds 24 + 40, giving 176. A text height of 16 with padding 4 gives a height of 24.
        width = m.column + m.captionGap + caption.cx + m.arrow;
        if (!entry->accelerator.empty())
            width += m.acceleratorGap + TextSize(dc, entry->accelerator, DT_NOPREFIX).cx;
        height = caption.cy + 2 * m.padding;
    }
    DeleteDC(dc);
    // A picture needs its side plus padding: a side of 24 with padding 4 makes the entry at least
    // 28 high.
    if (entry->hasPicture && pictures_) height = std::max(height, pictures_->Size() + m.padding);
    item.itemWidth = static_cast<UINT>(width);
    item.itemHeight = static_cast<UINT>(height);
    return true;
}

bool MenuPainter::OnDrawItem(Dpi dpi, const DRAWITEMSTRUCT& item) const {
    if (item.CtlType != ODT_MENU) return false;
    std::optional<Entry> entry = EntryOf(item.itemData, item.itemID);
    if (!entry) return false;
    const skin::Look& look = CurrentLook();
    Metrics m = MetricsOf(dpi, pictures_);
    HDC dc = item.hDC;
    RECT area = item.rcItem;
    // The whole item is filled first, since an owner-drawn entry gets no background from the
    // system.
    Fill(dc, area, ColorOf(look.menu));
    if (entry->type & MFT_SEPARATOR) {
        DrawSeparator(dc, area, m);
        return true;
    }
    // The state as the menu holds it now, which the owner may just have changed.
    bool selected = item.itemState & ODS_SELECTED;
    bool disabled = entry->state & MFS_DISABLED;
    bool checked = entry->state & MFS_CHECKED;
    if (selected) {
        RECT hot{area.left + m.inset, area.top, area.right - m.inset, area.bottom};
        Fill(dc, hot, ColorOf(look.menuHot));
    }
    COLORREF text = ColorOf(disabled   ? look.menuTextDisabled
                            : selected ? look.menuHotText
                                       : look.menuText);
    RECT column{area.left, area.top, area.left + m.column, area.bottom};
    // Draw returns false for an entry without a picture, which then falls back to a check mark. A
    // checked entry that has a picture shows only the picture.
    bool pictured = entry->hasPicture && pictures_ && pictures_->Draw(dc, item.itemID, column);
    if (checked && !pictured) {
        if (entry->type & MFT_RADIOCHECK)
            DrawRadio(dc, column, text, dpi);
        else
            DrawCheck(dc, column, text, dpi);
    }
    // The caption rectangle stops before the arrow column. The accelerator is drawn right-aligned
    // in the same rectangle.
    RECT caption{column.right + m.captionGap, area.top, area.right - m.arrow, area.bottom};
    {
        FontInDc font(dc, dpi);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, text);
        UINT format = DT_SINGLELINE | DT_VCENTER | DT_LEFT;
        // ODS_NOACCEL is set while keyboard cues are hidden, and DT_HIDEPREFIX then drops the
        // mnemonic underline.
        if (item.itemState & ODS_NOACCEL) format |= DT_HIDEPREFIX;
        DrawTextW(dc, entry->caption.c_str(), -1, &caption, format);
        DrawTextW(dc, entry->accelerator.c_str(), -1, &caption,
                  DT_SINGLELINE | DT_VCENTER | DT_RIGHT | DT_NOPREFIX);
    }
    if (entry->hasSubMenu) {
        RECT arrow{area.right - m.arrow, area.top, area.right, area.bottom};
        DrawArrow(dc, arrow, text, dpi);
        // The system draws its own arrow after this, in its colours: not here.
        ExcludeClipRect(dc, area.left, area.top, area.right, area.bottom);
    }
    return true;
}

std::optional<LRESULT> MenuPainter::OnMenuChar(HMENU menu, wchar_t key) {
    if (!IsDressed(menu)) return std::nullopt;
    std::vector<int> matches;
    int highlighted = -1;
    int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
        // Records which entry is highlighted, so that a repeated letter can move on from it.
        if (state & MF_HILITE) highlighted = i;
        if (state & (MF_SEPARATOR | MF_GRAYED | MF_DISABLED)) continue;
        std::optional<Entry> entry = EntryAt(menu, static_cast<UINT>(i));
        if (entry && Upper(MnemonicOf(entry->caption)) == Upper(key)) matches.push_back(i);
    }
    // MNC_IGNORE tells the menu that no entry has this letter.
    if (matches.empty()) return MAKELRESULT(0, MNC_IGNORE);
    if (matches.size() == 1) return MAKELRESULT(matches.front(), MNC_EXECUTE);
    // Each press of a shared letter goes on to the next entry that has it.
    auto next =
        std::find_if(matches.begin(), matches.end(), [&](int i) { return i > highlighted; });
    // With matches {1, 4, 6}: if 4 is highlighted, 6 is chosen; if 6 is highlighted, the search
    // wraps to 1; if nothing is highlighted (-1), 1 is chosen.
    return MAKELRESULT(next != matches.end() ? *next : matches.front(), MNC_SELECT);
}

}  // namespace wq::ui
