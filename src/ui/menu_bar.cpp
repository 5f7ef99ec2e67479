/*
 * Draws a menu bar as a child window from the top entries of an HMENU and runs their pop-ups
 * itself. Refresh copies each entry's caption, submenu and id into entries_ and lays them out left
 * to right. Painting and hit testing use those rectangles, while enabled states are asked of the
 * menu at each use. An entry without a submenu posts its command to the owner. One with a submenu
 * starts TrackPopups, which hooks the menu's modal loop so that mouse moves onto other entries and
 * Left/Right close the shown pop-up and name the next one. The chosen command is posted only after
 * the hook is removed.
 */
#include "ui/menu_bar.h"

#include "ui/menu_painter.h"
#include "ui/skin_engine.h"
#include "ui/ui_metrics.h"

namespace wq::ui {
namespace {

constexpr wchar_t kClassName[] = L"WqMenuBar";

}  // namespace

MenuBar::MenuBar(ErrorReport& errors, HWND owner, HMENU menu)
    : Window(errors), owner_(owner), menu_(menu) {}

bool MenuBar::Create(int controlId) {
    Register({kClassName, nullptr, nullptr, nullptr});
    if (!CreateFrame(kClassName, L"", WS_CHILD | WS_VISIBLE, 0, owner_)) return false;
    // Sets the child-window id, which the parent reads back through GetDlgCtrlID and in messages
    // that carry it.
    SetWindowLongPtrW(Handle(), GWLP_ID, controlId);
    // SetDpi loads the font and then reads and places the entries through Refresh, so the bar can
    // paint before its first WM_SIZE places them again.
    SetDpi(DpiOf(owner_));
    return true;
}

void MenuBar::SetDpi(Dpi dpi) {
    dpi_ = dpi;
    // A new font changes every caption's width, so the entries are read and placed again.
    font_ = SkinFont(dpi);
    Refresh();
}

int MenuBar::PreferredHeight() const {
    int text = TextHeight(font_.Handle());
    int designed = CurrentLook().menuBarHeight;
    // A designed height of zero falls back to the text plus dpi_.Scale(8): a text height of 16
    // with Scale(8) returning 8 gives 24.
    return designed ? SkinRow(dpi_, designed, text) : text + dpi_.Scale(8);
}

void MenuBar::Refresh() {
    ReadEntries();
    PlaceEntries();
    InvalidateRect(Handle(), nullptr, FALSE);
}

void MenuBar::ReadEntries() {
    // Entries are rebuilt from scratch, so hot_ and open_ now index positions in the new list.
    entries_.clear();
    int count = GetMenuItemCount(menu_);
    for (int i = 0; i < count; ++i) {
        // A longer caption is cut to 127 characters. If the call fails, the zeroed buffer and info
        // give an empty caption, no popup and id 0.
        wchar_t caption[128] = {};
        MENUITEMINFOW info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_STRING | MIIM_SUBMENU | MIIM_ID;
        info.dwTypeData = caption;
        info.cch = static_cast<UINT>(std::size(caption));
        GetMenuItemInfoW(menu_, i, TRUE, &info);
        // The rectangle is left empty here and filled in by PlaceEntries.
        entries_.push_back({caption, info.hSubMenu, info.wID, {}});
    }
}

void MenuBar::PlaceEntries() {
    RECT client;
    GetClientRect(Handle(), &client);
    // Each entry is its caption width plus padding on both sides, starting 4 scaled pixels in.
    // With unscaled values, a caption 30 wide spans x 4..54 and the next entry starts at 54. Rows
    // are inset 2 scaled pixels from the top and bottom.
    int padding = dpi_.Scale(10);
    int x = dpi_.Scale(4);
    for (Entry& entry : entries_) {
        int width = TextWidth(font_.Handle(), entry.caption.c_str()) + 2 * padding;
        entry.rect = {x, client.top + dpi_.Scale(2), x + width, client.bottom - dpi_.Scale(2)};
        x += width;
    }
}

bool MenuBar::Enabled(size_t index) const {
    // The state is asked by position on every call, so states the owner changes show without a
    // Refresh. A position the menu lacks returns -1 and counts as disabled.
    UINT state = GetMenuState(menu_, static_cast<UINT>(index), MF_BYPOSITION);
    return state != static_cast<UINT>(-1) && !(state & (MF_GRAYED | MF_DISABLED));
}

int MenuBar::EntryAt(POINT client) const {
    // Returns the first entry containing the point, or -1 when the point is on none.
    for (size_t i = 0; i < entries_.size(); ++i)
        if (PtInRect(&entries_[i].rect, client)) return static_cast<int>(i);
    return -1;
}

LRESULT MenuBar::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_SIZE:
            PlaceEntries();
            InvalidateRect(Handle(), nullptr, FALSE);
            return 0;
        case WM_PAINT:
            OnPaint();
            return 0;
        case WM_MOUSEMOVE:
            OnMouseMove(PointOf(lParam));
            return 0;
        case WM_MOUSELEAVE:
            OnMouseLeave();
            return 0;
        case WM_LBUTTONDOWN:
            OnButtonDown(PointOf(lParam));
            return 0;
        case WM_MENUSELECT:
            OnMenuSelect(reinterpret_cast<HMENU>(lParam), HIWORD(wParam));
            return 0;
        case WM_INITMENUPOPUP:
            OnInitMenuPopup(wParam, lParam);
            return 0;
        case WM_MEASUREITEM:
        case WM_DRAWITEM:
        case WM_MENUCHAR:
            // The pop-ups are owned by this window, so their measure, draw and mnemonic messages
            // arrive here. A painter made without pictures draws no callback pictures.
            if (std::optional<LRESULT> answer =
                    MenuPainter().Answer(Handle(), message, wParam, lParam))
                return *answer;
            break;
    }
    return DefaultHandler(message, wParam, lParam);
}

void MenuBar::OnPaint() {
    BufferedPaint paint(Handle());
    HDC dc = paint.Dc();
    RECT client;
    GetClientRect(Handle(), &client);
    // The skin's picture is stretched over backdrop_ and clipped to the client area; if none is
    // drawn, the flat band colour fills it.
    if (!PaintPicture(dc, CurrentLook().bandPicture, backdrop_, client))
        FillWith(dc, client, CurrentLook().band);
    HGDIOBJ oldFont = SelectObject(dc, font_.Handle());
    SetBkMode(dc, TRANSPARENT);
    for (size_t i = 0; i < entries_.size(); ++i) {
        const Entry& entry = entries_[i];
        bool enabled = Enabled(i);
        // The open entry shows pressed even when disabled; the hot colour is shown only for an
        // enabled entry.
        if (static_cast<int>(i) == open_)
            FillWith(dc, entry.rect, CurrentLook().bandPressed);
        else if (static_cast<int>(i) == hot_ && enabled)
            FillWith(dc, entry.rect, CurrentLook().bandHot);
        SetTextColor(dc, enabled ? ColorOf(CurrentLook().bandText)
                                 : ColorOf(CurrentLook().bandTextDisabled));
        RECT text = entry.rect;
        DrawTextW(dc, entry.caption.c_str(), -1, &text,
                  DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
    }
    SelectObject(dc, oldFont);
}

void MenuBar::OnMouseMove(POINT point) {
    // TME_LEAVE gives one WM_MOUSELEAVE per request, so the request is made again after each leave
    // resets tracking_.
    if (!tracking_) {
        TRACKMOUSEEVENT track{};
        track.cbSize = sizeof(track);
        track.dwFlags = TME_LEAVE;
        track.hwndTrack = Handle();
        tracking_ = TrackMouseEvent(&track);
    }
    SetHot(EntryAt(point));
}

void MenuBar::OnMouseLeave() {
    tracking_ = false;
    SetHot(-1);
}

void MenuBar::SetHot(int index) {
    // The bar repaints only when the hot entry changes, not on every move within one entry.
    if (hot_ == index) return;
    hot_ = index;
    InvalidateRect(Handle(), nullptr, FALSE);
}

void MenuBar::OnButtonDown(POINT point) {
    Open(EntryAt(point));
}

void MenuBar::OpenFirst() {
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].popup && Enabled(i)) {
            Open(static_cast<int>(i));
            return;
        }
    }
}

void MenuBar::Open(int index) {
    // A click that hits no entry gives -1 and is ignored here.
    if (index < 0 || !Enabled(index)) return;
    if (entries_[index].popup) {
        TrackPopups(index);
    } else {
        // Posting lets this click handler return before the owner runs the command.
        PostMessageW(owner_, WM_COMMAND, MAKEWPARAM(entries_[index].id, 0), 0);
    }
}

// Runs the pop-ups one after the other until none is asked for next.
void MenuBar::TrackPopups(int index) {
    // The static hook procedure reaches this bar only through trackingBar_.
    trackingBar_ = this;
    // A thread-local WH_MSGFILTER hook sees the messages of the menu's modal loop with code
    // MSGF_MENU.
    hook_ = SetWindowsHookExW(WH_MSGFILTER, MessageFilter, nullptr, GetCurrentThreadId());
    next_ = index;
    UINT command = 0;
    // With TPM_RETURNCMD, TrackPopupMenuEx returns the chosen id, or 0 when the menu closes. When
    // the filter has set next_ and ended the menu, command is 0 and next_ is at least 0, so the
    // next pop-up opens. The loop ends on a chosen command or on a close with no next entry.
    while (next_ >= 0 && !command) {
        open_ = next_;
        next_ = -1;
        selectedMenu_ = nullptr;
        InvalidateRect(Handle(), nullptr, FALSE);
        // UpdateWindow paints the pressed entry before the pop-up appears over it.
        UpdateWindow(Handle());
        RECT item = entries_[open_].rect;
        // Maps both corners of the entry to screen coordinates.
        MapWindowPoints(Handle(), nullptr, reinterpret_cast<POINT*>(&item), 2);
        // The entry becomes the excluded rectangle; with TPM_VERTICAL, a pop-up that cannot fit
        // below is moved so it still does not cover the entry.
        TPMPARAMS params{sizeof(params), item};
        command = TrackPopupMenuEx(entries_[open_].popup,
                                   TPM_LEFTALIGN | TPM_TOPALIGN | TPM_VERTICAL | TPM_RETURNCMD,
                                   item.left, item.bottom, Handle(), &params);
    }
    UnhookWindowsHookEx(hook_);
    hook_ = nullptr;
    trackingBar_ = nullptr;
    open_ = -1;
    InvalidateRect(Handle(), nullptr, FALSE);
    if (command) PostMessageW(owner_, WM_COMMAND, MAKEWPARAM(command, 0), 0);
}

LRESULT CALLBACK MenuBar::MessageFilter(int code, WPARAM wParam, LPARAM lParam) {
    // Returning 1 marks the message as handled, so the menu loop does not act on it; every other
    // message goes on down the hook chain.
    if (code == MSGF_MENU && trackingBar_ &&
        trackingBar_->FilterMenuMessage(*reinterpret_cast<const MSG*>(lParam)))
        return 1;
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

bool MenuBar::FilterMenuMessage(const MSG& message) {
    int count = static_cast<int>(entries_.size());
    int wanted = -1;
    if (message.message == WM_MOUSEMOVE) {
        POINT point = message.pt;
        ScreenToClient(Handle(), &point);
        int at = EntryAt(point);
        // Only a move onto a different entry counts; moves over the open entry or outside the bar
        // are left to the menu.
        if (at >= 0 && at != open_) wanted = at;
    } else if (message.message == WM_KEYDOWN) {
        // Left goes to the previous entry only while the top pop-up, or nothing, is highlighted;
        // in a submenu Left closes that submenu as usual. Right goes to the next entry only when
        // the highlighted item opens no submenu.
        bool inTopPopup = !selectedMenu_ || selectedMenu_ == entries_[open_].popup;
        // Positions wrap around: with 4 entries, Left from 0 gives (0+3)%4 = 3, and Right from 3
        // gives 0.
        if (message.wParam == VK_LEFT && inTopPopup) wanted = (open_ + count - 1) % count;
        if (message.wParam == VK_RIGHT && !selectedHasPopup_) wanted = (open_ + 1) % count;
    }
    // A target that has no pop-up or is disabled is not skipped over; the key or move is left to
    // the menu.
    if (wanted < 0 || !entries_[wanted].popup || !Enabled(wanted)) return false;
    next_ = wanted;
    // EndMenu makes TrackPopupMenuEx return 0, so the loop opens next_.
    EndMenu();
    return true;
}

void MenuBar::OnMenuSelect(HMENU menu, UINT flags) {
    selectedMenu_ = menu;
    // A flags value of 0xFFFF means the menu closed. MF_POPUP means the highlighted item opens a
    // submenu, which is what Right should do then.
    selectedHasPopup_ = flags != 0xFFFF && (flags & MF_POPUP);
}

// The owner sets check marks and enabled states as each pop-up opens.
void MenuBar::OnInitMenuPopup(WPARAM popup, LPARAM lParam) {
    // The owner's handler runs first because it may add or change entries; Dress then makes those
    // entries owner-drawn too.
    SendMessageW(owner_, WM_INITMENUPOPUP, popup, lParam);
    MenuPainter::Dress(reinterpret_cast<HMENU>(popup));
}

}  // namespace wq::ui
